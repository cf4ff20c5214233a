# Linux on armhf: see linux-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(ENCIRCLE_TRIPLET arm-linux-gnueabihf)
set(ENCIRCLE_QEMU_CPU arm)
set(ENCIRCLE_LOADER_NAME ld-linux-armhf.so.3)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
