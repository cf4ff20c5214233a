# Cross build for 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64).
# Its posix thread model is the one GoogleTest builds with. Everything is
# linked statically, so the program needs no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The tests run under Wine, in a prefix of their own inside the build folder,
# with the .NET and HTML installers that a new prefix would offer turned off.
#
# Wine maps its shared user data at a fixed address as each program starts,
# and fails to start it ("failed to map the shared user data: c0000018",
# which WINEDEBUG=-all keeps silent) when address-space randomisation has
# put something there first: under load, about one start in 6,000 here, as
# a test that ends at once with no output, or a CreateProcess that fails.
# With randomisation off for Wine and all it starts (setarch -R), 30,000
# starts under the same load failed none. ENCIRCLE_NO_RANDOMISATION is that
# prefix, for the tests that start Wine themselves.
find_program(ENCIRCLE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
find_program(ENCIRCLE_SETARCH setarch NO_CMAKE_FIND_ROOT_PATH)
set(ENCIRCLE_NO_RANDOMISATION)
if(ENCIRCLE_SETARCH)
    execute_process(COMMAND ${ENCIRCLE_SETARCH} x86_64 -R true RESULT_VARIABLE setarch_status)
    if(setarch_status EQUAL 0)
        set(ENCIRCLE_NO_RANDOMISATION ${ENCIRCLE_SETARCH} x86_64 -R)
    endif()
endif()
if(ENCIRCLE_WINE)
    if(NOT ENCIRCLE_NO_RANDOMISATION)
        message(WARNING "setarch -R does not work here: Wine may fail at times to start a test's program")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${ENCIRCLE_NO_RANDOMISATION} env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
        WINEDLLOVERRIDES=mscoree,mshtml= ${ENCIRCLE_WINE})
endif()
