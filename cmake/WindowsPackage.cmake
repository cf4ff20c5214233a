# The Windows program's resources and its zip. The zip holds one folder,
# encircle-<version>-win64: the stripped program, the licence, and a README
# and a manual written for Windows, every text in ASCII with CR LF line
# ends, so that any Notepad shows it right. Every file in it carries
# ENCIRCLE_EPOCH as its time, so that the same commit packs the same bytes.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ENCIRCLE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(ENCIRCLE_MANIFEST ${CMAKE_BINARY_DIR}/encircle.exe.manifest)
configure_file(packaging/windows/encircle.exe.manifest.in ${ENCIRCLE_MANIFEST} @ONLY)
configure_file(packaging/windows/encircle.rc.in ${CMAKE_BINARY_DIR}/encircle.rc @ONLY)
target_sources(encircle PRIVATE ${CMAKE_BINARY_DIR}/encircle.rc)
set_property(SOURCE ${CMAKE_BINARY_DIR}/encircle.rc APPEND PROPERTY OBJECT_DEPENDS ${ENCIRCLE_MANIFEST})

set(ENCIRCLE_TEXTS ${CMAKE_BINARY_DIR}/texts)
configure_file(packaging/windows/README.txt.in ${ENCIRCLE_TEXTS}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${ENCIRCLE_TEXTS}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(packaging/windows/encircle-manual.txt.in ${ENCIRCLE_TEXTS}/encircle-manual.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${ENCIRCLE_TEXTS}/README.txt ${ENCIRCLE_TEXTS}/LICENSE.txt ${ENCIRCLE_TEXTS}/encircle-manual.txt
    DESTINATION .)


# The zip: what an install puts in place, stripped, packed by the same
# script as the DOS package.
set(ENCIRCLE_ZIP_FOLDER encircle-${PROJECT_VERSION}-win64)
set(ENCIRCLE_ZIP ${CMAKE_BINARY_DIR}/${ENCIRCLE_ZIP_FOLDER}.zip)
set(staged ${CMAKE_BINARY_DIR}/zip-staged)
add_custom_command(OUTPUT ${ENCIRCLE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staged}
    # strip writes a time into the program's header: the commit's.
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ENCIRCLE_EPOCH}
            ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${staged}/${ENCIRCLE_ZIP_FOLDER} --strip
    COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/make-zip.sh ${staged} ${ENCIRCLE_ZIP} ${ENCIRCLE_EPOCH}
    DEPENDS encircle ${ENCIRCLE_TEXTS}/README.txt ${ENCIRCLE_TEXTS}/LICENSE.txt ${ENCIRCLE_TEXTS}/encircle-manual.txt
            ${PROJECT_SOURCE_DIR}/packaging/make-zip.sh
    COMMENT "Packing ${ENCIRCLE_ZIP_FOLDER}.zip"
    VERBATIM)
add_custom_target(encircle_windows_zip ALL DEPENDS ${ENCIRCLE_ZIP})
