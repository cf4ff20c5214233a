# MS-DOS programs, built from C++ with Debian's clang and lld as 16-bit
# real-mode code for a 386 or later, linked into a tiny-model MZ .EXE by the
# project's own linker script, over the project's own runtime (start-up, the
# few C library functions the code calls, exact "%f"): Debian has no DOS C
# library. The rest of this build is the host's, for the tests.
find_program(ENCIRCLE_DOS_CLANG NAMES clang++-14 clang++ REQUIRED)
find_program(ENCIRCLE_DOS_LLD NAMES ld.lld-14 ld.lld REQUIRED)

set(ENCIRCLE_DOS_RUNTIME ${PROJECT_SOURCE_DIR}/src/dos_runtime)
set(ENCIRCLE_DOS_FLAGS
    --target=i386-unknown-none -m16 -march=i386 -std=c++17
    -nostdlibinc -fno-exceptions -fno-rtti -fno-math-errno
    -fno-pic -fno-asynchronous-unwind-tables -Os -ffunction-sections -fdata-sections
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -isystem ${ENCIRCLE_DOS_RUNTIME}/include -I${PROJECT_SOURCE_DIR}/src -I${ENCIRCLE_DOS_RUNTIME})
if(CMAKE_COMPILE_WARNING_AS_ERROR)
    list(APPEND ENCIRCLE_DOS_FLAGS -Werror)
endif()

# encircle_add_dos_program(TARGET OUTPUT-NAME SOURCE...): the program
# OUTPUT-NAME in this folder of the build, from the sources (C++ or .S,
# relative to the top of the tree) and the runtime.
function(encircle_add_dos_program target output)
    set(objects)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${target}.dir)
    foreach(source ${ARGN} src/dos_runtime/start.S src/dos_runtime/strings.cpp src/dos_runtime/format.cpp
            src/dos_runtime/fixed_format.cpp)
        get_filename_component(name ${source} NAME)
        set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}.dir/${name}.o)
        set(extra)
        # The runtime defines memcpy and the rest: no loop of it may become a call of itself.
        if(name STREQUAL "strings.cpp")
            set(extra -fno-builtin)
        endif()
        add_custom_command(OUTPUT ${object}
            COMMAND ${ENCIRCLE_DOS_CLANG} ${ENCIRCLE_DOS_FLAGS} ${extra} -MD -MF ${object}.d
                    -c ${PROJECT_SOURCE_DIR}/${source} -o ${object}
            DEPENDS ${PROJECT_SOURCE_DIR}/${source}
            DEPFILE ${object}.d
            COMMENT "Compiling ${source} for DOS"
            VERBATIM)
        list(APPEND objects ${object})
        list(JOIN ENCIRCLE_DOS_FLAGS " " flags)
        if(name MATCHES "\\.cpp$")
            set_property(GLOBAL APPEND PROPERTY ENCIRCLE_DOS_COMMANDS
            "{\"directory\": \"${CMAKE_BINARY_DIR}\", \"file\": \"${PROJECT_SOURCE_DIR}/${source}\", \"command\": \"${ENCIRCLE_DOS_CLANG} ${flags} ${extra} -c ${PROJECT_SOURCE_DIR}/${source} -o ${object}\"}")
        endif()
    endforeach()
    set(script ${ENCIRCLE_DOS_RUNTIME}/dos_exe.ld)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${output}
        COMMAND ${ENCIRCLE_DOS_LLD} -m elf_i386 --oformat=binary --gc-sections -T ${script}
                -o ${CMAKE_CURRENT_BINARY_DIR}/${output} ${objects}
        DEPENDS ${objects} ${script}
        COMMENT "Linking ${output}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${output})
endfunction()

encircle_add_dos_program(encircle_dos ENCIRCLE.EXE
    src/console.cpp src/coordinate.cpp src/enclosing_circle.cpp src/encircle.cpp src/station_entry.cpp
    src/platform_dos.cpp src/main.cpp)
set(ENCIRCLE_DOS_PROGRAM ${CMAKE_BINARY_DIR}/ENCIRCLE.EXE)

# The tests' own launcher, which runs many programs in one start of DOSBox.
if(BUILD_TESTING)
    encircle_add_dos_program(encircle_dos_launcher LAUNCH.EXE tests/dos/launcher.cpp tests/dos/hooks.S)
    set(ENCIRCLE_DOS_LAUNCHER ${CMAKE_BINARY_DIR}/LAUNCH.EXE)
endif()

# The FreeDOS package, ENCIRCLE.ZIP: APPINFO\ENCIRCLE.LSM, BIN\ENCIRCLE.EXE
# and DOC\ENCIRCLE\ with the README, the licence and the manual, all texts
# ASCII with CR LF. Its times are ENCIRCLE_EPOCH, so the same commit makes
# the same bytes.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ENCIRCLE_EPOCH})
string(TIMESTAMP ENCIRCLE_DOS_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ENCIRCLE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

set(staged ${CMAKE_BINARY_DIR}/dos-package)
set(docs ${staged}/DOC/ENCIRCLE)
configure_file(packaging/dos/ENCIRCLE.LSM.in ${staged}/APPINFO/ENCIRCLE.LSM @ONLY NEWLINE_STYLE CRLF)
configure_file(packaging/dos/README.TXT.in ${docs}/README.TXT @ONLY NEWLINE_STYLE CRLF)
configure_file(packaging/dos/ENCIRCLE.TXT.in ${docs}/ENCIRCLE.TXT @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${docs}/LICENSE.TXT @ONLY NEWLINE_STYLE CRLF)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/ENCIRCLE.ZIP
    COMMAND ${CMAKE_COMMAND} -E copy ${ENCIRCLE_DOS_PROGRAM} ${staged}/BIN/ENCIRCLE.EXE
    COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/make-zip.sh ${staged} ${CMAKE_BINARY_DIR}/ENCIRCLE.ZIP ${ENCIRCLE_EPOCH}
    DEPENDS ${ENCIRCLE_DOS_PROGRAM} ${staged}/APPINFO/ENCIRCLE.LSM ${docs}/README.TXT ${docs}/ENCIRCLE.TXT
            ${docs}/LICENSE.TXT ${PROJECT_SOURCE_DIR}/packaging/make-zip.sh
    COMMENT "Packing ENCIRCLE.ZIP"
    VERBATIM)
add_custom_target(encircle_dos_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/ENCIRCLE.ZIP)
# Built after the program, so that its rules are not run twice at once.
add_dependencies(encircle_dos_zip encircle_dos)

# How each DOS source is compiled, for clang-tidy (scripts/lint.sh).
get_property(commands GLOBAL PROPERTY ENCIRCLE_DOS_COMMANDS)
list(REMOVE_DUPLICATES commands)
list(JOIN commands ",\n" commands)
file(WRITE ${CMAKE_BINARY_DIR}/dos-sources/compile_commands.json "[\n${commands}\n]\n")
