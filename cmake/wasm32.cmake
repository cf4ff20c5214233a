# The web edition: the program as a WebAssembly module, compiled by Debian's
# clang for wasm32 and linked by wasm-ld, over the project's freestanding
# runtime (src/freestanding) in place of a C library. The page around it
# (web/) is put together with the module inlined: build-web/encircle.html.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(ENCIRCLE_PLATFORM web)

find_program(ENCIRCLE_CLANG NAMES clang++-14 clang++ REQUIRED)
find_program(ENCIRCLE_WASM_LD NAMES wasm-ld-14 wasm-ld REQUIRED)
set(CMAKE_CXX_COMPILER ${ENCIRCLE_CLANG})
set(CMAKE_CXX_COMPILER_TARGET wasm32-unknown-unknown)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_CXX_FLAGS_INIT "-nostdlibinc -fno-exceptions -fno-rtti -ffunction-sections -fdata-sections")
# A page loads it over the wire: small code, in place of CMake's -O3.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "Flags of a release build: small code")

# The page calls the exports of src/main_web.cpp, the web's entry routine.
# The module asks for no memory beyond what it is linked with, and keeps no
# name section.
set(CMAKE_CXX_LINK_EXECUTABLE
    "${ENCIRCLE_WASM_LD} --no-entry --gc-sections --strip-all <OBJECTS> <LINK_LIBRARIES> -o <TARGET>")
