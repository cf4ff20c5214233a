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
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:encircle> ${staged}/BIN/ENCIRCLE.EXE
    COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/make-zip.sh ${staged} ${CMAKE_BINARY_DIR}/ENCIRCLE.ZIP ${ENCIRCLE_EPOCH}
    DEPENDS encircle ${staged}/APPINFO/ENCIRCLE.LSM ${docs}/README.TXT ${docs}/ENCIRCLE.TXT
            ${docs}/LICENSE.TXT ${PROJECT_SOURCE_DIR}/packaging/make-zip.sh
    COMMENT "Packing ENCIRCLE.ZIP"
    VERBATIM)
add_custom_target(encircle_dos_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/ENCIRCLE.ZIP)
