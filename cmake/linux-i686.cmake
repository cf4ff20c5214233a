# Linux on i686: see linux-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ENCIRCLE_TRIPLET i686-linux-gnu)
set(ENCIRCLE_LOADER_NAME ld-linux.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
