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

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    # This x86_64 kernel runs i686 code itself, and qemu-i386 (7.2) hangs in
    # the fork() of any dynamically linked program: the i686 loader starts
    # the programs, with the cross libraries, and no emulator is needed.
    set(CMAKE_CROSSCOMPILING_EMULATOR
        /usr/${ENCIRCLE_TRIPLET}/lib/ld-linux.so.2 --library-path /usr/${ENCIRCLE_TRIPLET}/lib)
else()
    # qemu-user (Debian: qemu-user), with the target's libraries as its root.
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${ENCIRCLE_QEMU_CPU} -L /usr/${ENCIRCLE_TRIPLET})
endif()
