# The Windows zip: encircle.exe, the README and the manual as plain text, all
# with CR LF line ends, in one folder.
find_program(GROFF groff REQUIRED)
set(ENCIRCLE_MANUAL_TEXT ${CMAKE_BINARY_DIR}/encircle.txt)
set(ENCIRCLE_README_TEXT ${CMAKE_BINARY_DIR}/README.txt)
add_custom_command(OUTPUT ${ENCIRCLE_MANUAL_TEXT} ${ENCIRCLE_README_TEXT}
    COMMAND sh -c "${GROFF} -man -Tascii -P-cbu \"$1\" | sed 's/$/\\r/' >\"$2\" && sed 's/$/\\r/' \"$3\" >\"$4\""
            sh ${PROJECT_SOURCE_DIR}/man/encircle.1 ${ENCIRCLE_MANUAL_TEXT}
            ${PROJECT_SOURCE_DIR}/README.md ${ENCIRCLE_README_TEXT}
    DEPENDS man/encircle.1 README.md
    VERBATIM)
add_custom_target(encircle_texts ALL DEPENDS ${ENCIRCLE_MANUAL_TEXT} ${ENCIRCLE_README_TEXT})
install(FILES ${ENCIRCLE_MANUAL_TEXT} ${ENCIRCLE_README_TEXT} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME encircle-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_VENDOR "The encircle authors")
include(CPack)
