# Cross build for another Linux architecture with Debian's cross compilers
# (g++-<triplet>) and the libraries under /usr/<triplet>. ENCIRCLE_TARGET
# names the target, a line of linux-targets.txt, which gives the rest. The
# tests run under emulation: the emulator starts the test programs, and the
# launcher the build writes (encircle-emulated) starts the program under test.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ENCIRCLE_TARGET)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/linux-targets.txt rows REGEX "^[a-z]")
foreach(row IN LISTS rows)
    string(REGEX REPLACE "[ \t]+" ";" row "${row}")
    list(GET row 0 name)
    if(name STREQUAL "${ENCIRCLE_TARGET}")
        list(GET row 1 ENCIRCLE_TRIPLET)
        list(GET row 3 emulator)
        list(GET row 4 loader)
    endif()
endforeach()
if(NOT ENCIRCLE_TRIPLET)
    message(FATAL_ERROR "ENCIRCLE_TARGET is '${ENCIRCLE_TARGET}', which is no target of linux-targets.txt")
endif()

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR ${ENCIRCLE_TRIPLET})
set(CMAKE_C_COMPILER ${ENCIRCLE_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ENCIRCLE_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${ENCIRCLE_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs start through the cross toolchain's own loader, with its
# libraries: where Debian's multiarch libc6:<arch> is installed as well, the
# loader of one would otherwise meet the libc of the other, and the program
# would abort at start.
set(ENCIRCLE_LOADER /usr/${ENCIRCLE_TRIPLET}/lib/${loader} --library-path /usr/${ENCIRCLE_TRIPLET}/lib)
if(emulator STREQUAL "-")
    # This x86_64 kernel runs i686 code itself, and qemu-i386 (7.2) hangs in
    # the fork() of any dynamically linked program: no emulator, the loader
    # alone.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ENCIRCLE_LOADER})
else()
    # qemu-user (Debian: qemu-user), with the target's files as its root.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} -L /usr/${ENCIRCLE_TRIPLET} ${ENCIRCLE_LOADER})
endif()
