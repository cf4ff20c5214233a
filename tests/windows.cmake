# Windows only: the program at a real console. Wine started at a terminal
# gives it one; tmux provides the terminal, and what it shows is compared.
# Four helpers go with it: a command interpreter planted where a careless
# program would look for one, a launcher named as Explorer, one that gives
# the program a console of its own, and a parent that turns the console's
# line input off.
add_executable(encircle_planted_interpreter windows_planted_interpreter.cpp)
target_link_libraries(encircle_planted_interpreter PRIVATE encircle_warnings)
add_executable(encircle_double_click windows_launcher.cpp)
target_link_libraries(encircle_double_click PRIVATE encircle_warnings)
set_target_properties(encircle_double_click PROPERTIES OUTPUT_NAME explorer RUNTIME_OUTPUT_DIRECTORY double-click)
add_executable(encircle_new_console windows_new_console.cpp)
target_link_libraries(encircle_new_console PRIVATE encircle_warnings)
set_target_properties(encircle_new_console PROPERTIES OUTPUT_NAME launcher)
add_executable(encircle_line_input_off windows_launcher.cpp)
target_link_libraries(encircle_line_input_off PRIVATE encircle_warnings)
target_compile_definitions(encircle_line_input_off PRIVATE ENCIRCLE_LINE_INPUT_OFF)
set_target_properties(encircle_line_input_off PROPERTIES OUTPUT_NAME line-input-off)

# The tests' Wine prefix, made ready before the first test that runs under
# Wine, with one server kept for the whole run and stopped after the last.
if(ENCIRCLE_WINE)
    set(wine_prefixes ${ENCIRCLE_WINE} ${CMAKE_BINARY_DIR}/wine ${CMAKE_CURRENT_BINARY_DIR}/console-wine)
    add_test(NAME wine_prefix_ready
        COMMAND ${ENCIRCLE_NO_RANDOMISATION} sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_wine_prefix.sh start ${wine_prefixes})
    add_test(NAME wine_servers_stopped COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_wine_prefix.sh stop ${wine_prefixes})
    set_tests_properties(wine_prefix_ready PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    set_tests_properties(wine_servers_stopped PROPERTIES FIXTURES_CLEANUP wine)
endif()

# A disk that fills part way through a write.
find_program(ENCIRCLE_BASH bash)
if(ENCIRCLE_WINE AND ENCIRCLE_BASH)
    add_test(NAME nearly_full_disk_keeps_what_fitted_and_reports_the_rest
        COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_nearly_full_disk_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} --
                $<TARGET_FILE:encircle> ${CMAKE_CURRENT_BINARY_DIR}/nearly-full-disk)
    set_tests_properties(nearly_full_disk_keeps_what_fitted_and_reports_the_rest PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED wine)
endif()

find_program(TMUX tmux)
if(TMUX AND ENCIRCLE_WINE)
    add_test(NAME console_clear_prompts_limit_and_window
        COMMAND ${ENCIRCLE_NO_RANDOMISATION} sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_console_test.sh ${ENCIRCLE_WINE}
                $<TARGET_FILE:encircle> $<TARGET_FILE:encircle_planted_interpreter> $<TARGET_FILE:encircle_double_click>
                $<TARGET_FILE:encircle_line_input_off> ${CMAKE_CURRENT_BINARY_DIR}/console
                ${CMAKE_CURRENT_BINARY_DIR}/console-wine)
    set_tests_properties(console_clear_prompts_limit_and_window PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED wine)
endif()

# Started in a console of its own by a launcher that is not Explorer, the
# window waits for Enter after the result; the launcher drives that console.
# Wine gives a new console its screen only in a window, so on a display of
# the test's own.
find_program(ENCIRCLE_XVFB_RUN xvfb-run)
if(ENCIRCLE_WINE AND ENCIRCLE_XVFB_RUN)
    add_test(NAME window_of_its_own_waits_for_enter_after_the_result
        COMMAND ${ENCIRCLE_XVFB_RUN} -a ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:encircle_new_console>
                $<TARGET_FILE:encircle>)
    set_tests_properties(window_of_its_own_waits_for_enter_after_the_result PROPERTIES TIMEOUT 200 FIXTURES_REQUIRED wine)
endif()

# The program runs on a bare Windows: it may import Windows' own DLLs only,
# never a compiler's runtime (libstdc++, libgcc, winpthread).
find_program(ENCIRCLE_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump)
if(ENCIRCLE_OBJDUMP)
    add_test(NAME program_imports_only_windows_dlls
        COMMAND sh -c "dlls=$(\"$1\" -p \"$2\" | sed -n 's/^.*DLL Name: //p' | tr -d '\\r'); test -n \"$dlls\" || exit 1; echo \"$dlls\"; echo \"$dlls\" | grep -viqx -e kernel32.dll -e msvcrt.dll -e user32.dll -e advapi32.dll -e ucrtbase.dll -e 'api-ms-win-.*' && exit 1; exit 0"
                sh ${ENCIRCLE_OBJDUMP} $<TARGET_FILE:encircle>)
    add_test(NAME zip_holds_the_program_and_its_texts
        COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip_test.sh ${ENCIRCLE_ZIP}
                ${ENCIRCLE_OBJDUMP} ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_VERSION} ${CMAKE_CURRENT_BINARY_DIR}/zip)
endif()

# The manifest as Windows' loader reads it out of the program.
add_executable(encircle_manifest_check windows_manifest_check.cpp)
target_link_libraries(encircle_manifest_check PRIVATE encircle_warnings)
set_target_properties(encircle_manifest_check PROPERTIES OUTPUT_NAME manifest-check)
if(ENCIRCLE_WINE)
    add_test(NAME manifest_asks_for_the_users_rights_and_names_its_systems
        COMMAND encircle_manifest_check $<TARGET_FILE:encircle>)
    set_tests_properties(manifest_asks_for_the_users_rights_and_names_its_systems PROPERTIES FIXTURES_REQUIRED wine)
endif()

# What Explorer's Details tab shows, read back out of the program.
if(CMAKE_RC_COMPILER)
    add_test(NAME program_says_what_it_is
        COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_resources_test.sh ${CMAKE_RC_COMPILER}
                $<TARGET_FILE:encircle> ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/LICENSE)
endif()
