# The Windows program's resources and its zip. The zip holds one folder,
# encircle-<version>-win64: the stripped program, the licence, a README for
# Windows and the manual as plain text, every text in ASCII with CR LF line
# ends, so that any Notepad shows it right.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ENCIRCLE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(ENCIRCLE_MANIFEST ${CMAKE_BINARY_DIR}/encircle.exe.manifest)
configure_file(packaging/windows/encircle.exe.manifest.in ${ENCIRCLE_MANIFEST} @ONLY)
configure_file(packaging/windows/encircle.rc.in ${CMAKE_BINARY_DIR}/encircle.rc @ONLY)
target_sources(encircle PRIVATE ${CMAKE_BINARY_DIR}/encircle.rc)
set_property(SOURCE ${CMAKE_BINARY_DIR}/encircle.rc APPEND PROPERTY OBJECT_DEPENDS ${ENCIRCLE_MANIFEST})

set(ENCIRCLE_TEXTS ${CMAKE_BINARY_DIR}/texts)
configure_file(packaging/windows/README.txt.in ${ENCIRCLE_TEXTS}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${ENCIRCLE_TEXTS}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
# The manual page as plain ASCII: no overstrikes for bold or underlining, no
# escape sequences.
find_program(GROFF groff REQUIRED)
add_custom_command(OUTPUT ${ENCIRCLE_TEXTS}/encircle-manual.txt
    COMMAND sh -c "${GROFF} -man -Tascii -P-cbu \"$1\" | sed 's/$/\\r/' >\"$2\""
            sh ${PROJECT_SOURCE_DIR}/man/encircle.1 ${ENCIRCLE_TEXTS}/encircle-manual.txt
    DEPENDS man/encircle.1
    VERBATIM)
add_custom_target(encircle_manual_text ALL DEPENDS ${ENCIRCLE_TEXTS}/encircle-manual.txt)
install(FILES ${ENCIRCLE_TEXTS}/README.txt ${ENCIRCLE_TEXTS}/LICENSE.txt ${ENCIRCLE_TEXTS}/encircle-manual.txt
    DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME encircle-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_VENDOR "The encircle authors")
set(CPACK_STRIP_FILES ON)
include(CPack)
