# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compiler, and runs
# what it builds under Wine, so the tests run as they would on Windows.
#   cmake -S . -B build-windows -G Ninja -DBRELLOC_CORE_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DBRELLOC_GTEST_SOURCE=/usr/src/googletest
#   cmake --build build-windows && ctest --test-dir build-windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRELLOC_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix thread variant: its C++ library has std::thread and std::mutex,
# which the win32 variant lacks.
set(CMAKE_C_COMPILER ${BRELLOC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRELLOC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BRELLOC_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BRELLOC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own libraries (libstdc++, libgcc, winpthread) go into each
# program, so it runs with no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs the programs: its own prefix in the build folder, so no home
# folder is needed or touched; quiet, with no display, and no offer to
# install Mono or Gecko, which console programs do not use.
find_program(BRELLOC_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(BRELLOC_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env
        WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
        WINEDLLOVERRIDES=mscoree,mshtml= DISPLAY=
        ${BRELLOC_WINE})
endif()
