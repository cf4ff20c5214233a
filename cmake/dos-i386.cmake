# MS-DOS: 16-bit real-mode code for a 386 or later, compiled by Debian's
# clang and linked by lld into a tiny-model MZ .EXE with the project's own
# linker script. Debian has no DOS C library: the program links the
# project's freestanding runtime (src/freestanding) instead.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(ENCIRCLE_PLATFORM dos)

find_program(ENCIRCLE_CLANG NAMES clang++-14 clang++ REQUIRED)
find_program(ENCIRCLE_LLD NAMES ld.lld-14 ld.lld REQUIRED)
set(CMAKE_CXX_COMPILER ${ENCIRCLE_CLANG})
set(CMAKE_ASM_COMPILER ${ENCIRCLE_CLANG})
set(CMAKE_CXX_COMPILER_TARGET i386-unknown-none)
set(CMAKE_ASM_COMPILER_TARGET i386-unknown-none)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(flags "-m16 -march=i386 -nostdlibinc -fno-pic -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "${flags} -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables")
set(CMAKE_ASM_FLAGS_INIT "${flags}")
# The program must fit one 64 KiB segment with its stack: small code, in
# place of the -O3 that CMake would add to a release build's flags.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "Flags of a release build: small code")

set(CMAKE_CXX_LINK_EXECUTABLE
    "${ENCIRCLE_LLD} -m elf_i386 --oformat=binary --gc-sections -T ${CMAKE_CURRENT_LIST_DIR}/../src/freestanding/dos_exe.ld <OBJECTS> <LINK_LIBRARIES> -o <TARGET>")
