# Linux on s390x: see linux-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ENCIRCLE_TRIPLET s390x-linux-gnu)
set(ENCIRCLE_QEMU_CPU s390x)
set(ENCIRCLE_LOADER_NAME ld64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
