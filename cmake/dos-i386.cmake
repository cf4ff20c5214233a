# MS-DOS: 16-bit real-mode code for a 386 or later, compiled by Debian's
# clang and linked by lld into a tiny-model MZ .EXE with the project's own
# linker script (src/dos). Debian has no DOS C library: the program links
# the project's freestanding runtime (src/freestanding) instead.
#
# No floating-point instruction: the program runs on a 386SX, a 386DX with
# no 387, a 486SX. -mno-80387 makes any double operation left a call of a
# helper, and no helper library is linked, so the linker names it; the
# tests also read the linked code (ENCIRCLE.EXE.elf) for any x87 one.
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

set(flags "-m16 -march=i386 -mno-80387 -nostdlibinc -fno-pic -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "${flags} -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables")
set(CMAKE_ASM_FLAGS_INIT "${flags}")
# The program must fit one 64 KiB segment with its stack: small code, in
# place of the -O3 that CMake would add to a release build's flags.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "Flags of a release build: small code")

# Linked as ELF, which the tests disassemble, then its bytes as DOS loads
# them.
find_program(ENCIRCLE_OBJCOPY objcopy REQUIRED)
set(CMAKE_CXX_LINK_EXECUTABLE
    "${ENCIRCLE_LLD} -m elf_i386 --gc-sections -T \"${CMAKE_CURRENT_LIST_DIR}/../src/dos/dos_exe.ld\" <OBJECTS> <LINK_LIBRARIES> -o <TARGET>.elf"
    "${ENCIRCLE_OBJCOPY} -O binary <TARGET>.elf <TARGET>")
