# Fails when PROGRAM loads the CUPS library or any of the libraries it
# brings (TLS, Kerberos, Avahi): the program speaks to the scheduler itself.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE needed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "(libcups|libgnutls|libkrb5|libgssapi_krb5|libavahi)[^ \t\n]*" found
    "${needed}")
if(found)
    list(REMOVE_DUPLICATES found)
    message(FATAL_ERROR "${PROGRAM} loads ${found}")
endif()
message(STATUS "${PROGRAM} loads no CUPS library")
