# The same commit builds the same bytes, wherever and whenever it is built.
#
# encircle_reproducible: nothing the compiler records depends on where the
# tree or the build folder is (the paths are written relative to them), and a
# Windows program carries no link time in its header.
add_library(encircle_reproducible INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(encircle_reproducible INTERFACE
        -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
        -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
if(MINGW)
    target_link_options(encircle_reproducible INTERFACE LINKER:--no-insert-timestamp)
endif()

# ENCIRCLE_EPOCH: the time every file in a zip carries, SOURCE_DATE_EPOCH's
# where it is set, else the last commit's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENCIRCLE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE ENCIRCLE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE no_git)
    if(no_git OR NOT ENCIRCLE_EPOCH)
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt ENCIRCLE_EPOCH "%s" UTC)
    elseif(EXISTS ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)
        # Every commit and checkout adds a line there: configure again, for the new time.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)
    endif()
endif()
