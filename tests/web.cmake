# The web edition's tests. The module, run in node as a command, must write
# what the native program writes; the page, opened from disk in headless
# Chromium and Firefox, and in WebKit, must show every row of the
# dialogue's table, draw what the module computes, and make no request. The native program and the
# table come from the host build (ENCIRCLE_NATIVE_BUILD, make test first).
find_program(ENCIRCLE_NODE NAMES node nodejs)
if(NOT ENCIRCLE_NODE)
    message(STATUS "No node: the web edition is built, but not tested (make test-web installs it)")
    return()
endif()
set(ENCIRCLE_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The host build whose program and dialogue table the web edition is tested against")

set(ENCIRCLE_MODULE_COMMAND ${CMAKE_BINARY_DIR}/encircle-node)
file(GENERATE OUTPUT ${ENCIRCLE_MODULE_COMMAND}
    CONTENT "#!/bin/sh\n# The web edition's module, run in node as a command.\nexec ${ENCIRCLE_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/run-module.mjs $<TARGET_FILE:encircle> \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
add_test(NAME web_module_writes_the_native_programs_bytes
    COMMAND ${CMAKE_COMMAND} -E env COMPARE_WORK=${CMAKE_CURRENT_BINARY_DIR}/compare-targets "COMPARE_PARTS=out err status"
            sh ${PROJECT_SOURCE_DIR}/scripts/compare-targets.sh ${ENCIRCLE_NATIVE_BUILD}/encircle ${ENCIRCLE_MODULE_COMMAND})
set_tests_properties(web_module_writes_the_native_programs_bytes PROPERTIES TIMEOUT 600)

# What the module gives the page, judged against the native program.
add_test(NAME web_module_judges_as_the_native_program_measures
    COMMAND ${CMAKE_COMMAND} -E env ENCIRCLE_MODULE=$<TARGET_FILE:encircle> ENCIRCLE_NATIVE=${ENCIRCLE_NATIVE_BUILD}/encircle
            ${ENCIRCLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/module.test.mjs)
set_tests_properties(web_module_judges_as_the_native_program_measures PROPERTIES TIMEOUT 300)

foreach(browser chromium firefox)
    add_test(NAME web_page_in_${browser}
        COMMAND ${CMAKE_COMMAND} -E env ENCIRCLE_BROWSER=${browser} ENCIRCLE_PAGE=${CMAKE_BINARY_DIR}/encircle.html
                ENCIRCLE_DIALOGUE_TABLE=${ENCIRCLE_NATIVE_BUILD}/tests/encircle_dialogue_table
                ENCIRCLE_NATIVE=${ENCIRCLE_NATIVE_BUILD}/encircle
                ENCIRCLE_WORK=${CMAKE_CURRENT_BINARY_DIR}/${browser}
                ${ENCIRCLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/page.test.mjs)
    set_tests_properties(web_page_in_${browser} PROPERTIES TIMEOUT 600 RUN_SERIAL ON)
endforeach()

# WebKit, the engine of every iPhone browser: WebKitGTK through its
# WebDriver, on a display of the test's own.
find_program(ENCIRCLE_WEBKIT_DRIVER WebKitWebDriver)
find_program(ENCIRCLE_XVFB_RUN xvfb-run)
if(ENCIRCLE_WEBKIT_DRIVER AND ENCIRCLE_XVFB_RUN)
    add_test(NAME web_page_in_webkit
        COMMAND ${ENCIRCLE_XVFB_RUN} -a ${CMAKE_COMMAND} -E env ENCIRCLE_PAGE=${CMAKE_BINARY_DIR}/encircle.html
                ENCIRCLE_DIALOGUE_TABLE=${ENCIRCLE_NATIVE_BUILD}/tests/encircle_dialogue_table
                ENCIRCLE_NATIVE=${ENCIRCLE_NATIVE_BUILD}/encircle
                ${ENCIRCLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/webkit.test.mjs)
    set_tests_properties(web_page_in_webkit PROPERTIES TIMEOUT 600 RUN_SERIAL ON)
else()
    message(STATUS "No WebKitWebDriver or xvfb-run: the page is not tested in WebKit (make test-web installs them)")
endif()
