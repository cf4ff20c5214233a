# Linux on aarch64: see linux-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ENCIRCLE_TRIPLET aarch64-linux-gnu)
set(ENCIRCLE_QEMU_CPU aarch64)
set(ENCIRCLE_LOADER_NAME ld-linux-aarch64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
