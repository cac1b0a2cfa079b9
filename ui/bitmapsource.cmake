# Writes the pixels of IN, a binary PPM of WIDTH x HEIGHT pixels of 24 bits,
# as the items of a C++ array initialiser of 32-bit words 0xffRRGGBB, one a
# pixel, 8 to a line, into the file OUT:
#     cmake -DIN=logo.ppm -DWIDTH=130 -DHEIGHT=130 -DOUT=logobitmap.inc
#           -P bitmapsource.cmake
# The words are the pixels as an opaque 32-bit image holds them, the form a
# pixmap takes on screens of 24 and 32 bits.
file(READ "${IN}" hex HEX)
string(HEX "P6\n${WIDTH} ${HEIGHT}\n255\n" header)
string(LENGTH "${header}" headerLength)
string(SUBSTRING "${hex}" 0 ${headerLength} found)
if(NOT found STREQUAL header)
    message(FATAL_ERROR "${IN} is not a binary PPM of ${WIDTH} x ${HEIGHT} pixels of 24 bits")
endif()
string(SUBSTRING "${hex}" ${headerLength} -1 pixels)
string(LENGTH "${pixels}" pixelsLength)
math(EXPR expectedLength "${WIDTH} * ${HEIGHT} * 6")
if(NOT pixelsLength EQUAL expectedLength)
    message(FATAL_ERROR "${IN} does not hold ${WIDTH} x ${HEIGHT} pixels of 24 bits")
endif()
set(byte "[0-9a-f][0-9a-f]")
string(REGEX REPLACE "(${byte})(${byte})(${byte})" "0xff\\1\\2\\3u," items "${pixels}")
string(REPEAT "0xff[0-9a-f]+u," 8 line)
string(REGEX REPLACE "(${line})" "\\1\n" items "${items}")
file(WRITE "${OUT}" "${items}\n")
