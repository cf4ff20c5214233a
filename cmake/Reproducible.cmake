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

# ENCIRCLE_EPOCH: the time every file in a zip carries: SOURCE_DATE_EPOCH's
# where it is set; else the last commit's, from git in the git tree, or from
# the file source-date-epoch that make dist writes into the tarball; else
# CMakeLists.txt's time. Never the clock.
set(ENCIRCLE_EPOCH "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENCIRCLE_EPOCH $ENV{SOURCE_DATE_EPOCH})
    set(epoch_from "SOURCE_DATE_EPOCH")
elseif(EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE ENCIRCLE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(epoch_from "the last commit")
    if(EXISTS ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)
        # Every commit and checkout adds a line there: configure again, for the new time.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)
    endif()
elseif(EXISTS ${PROJECT_SOURCE_DIR}/source-date-epoch)
    file(STRINGS ${PROJECT_SOURCE_DIR}/source-date-epoch ENCIRCLE_EPOCH LIMIT_COUNT 1)
    set(epoch_from "source-date-epoch, the commit's time")
endif()
if(NOT ENCIRCLE_EPOCH MATCHES "^[0-9]+$")
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt ENCIRCLE_EPOCH "%s" UTC)
    set(epoch_from "CMakeLists.txt's time")
endif()
message(STATUS "The zips' file times: ${ENCIRCLE_EPOCH}, from ${epoch_from}")
