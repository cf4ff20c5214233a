# Cross build for another Linux architecture with Debian's cross compilers
# (g++-<triplet>) and the libraries under /usr/<triplet>. A toolchain file per
# target names its triplet and includes this one. The tests run under
# emulation: the emulator starts the test programs, and the launcher the
# build writes (encircle-emulated) starts the program under test.
set(CMAKE_SYSTEM_NAME Linux)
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
set(ENCIRCLE_LOADER /usr/${ENCIRCLE_TRIPLET}/lib/${ENCIRCLE_LOADER_NAME} --library-path /usr/${ENCIRCLE_TRIPLET}/lib)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    # This x86_64 kernel runs i686 code itself, and qemu-i386 (7.2) hangs in
    # the fork() of any dynamically linked program: no emulator, the loader
    # alone.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ENCIRCLE_LOADER})
else()
    # qemu-user (Debian: qemu-user), with the target's files as its root.
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${ENCIRCLE_QEMU_CPU} -L /usr/${ENCIRCLE_TRIPLET} ${ENCIRCLE_LOADER})
endif()
