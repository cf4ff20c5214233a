# The DOS build's tests, run on this machine: ENCIRCLE.EXE under the tests'
# launcher in DOSBox (one start for every job), and the runtime's "%f"
# against this machine's printf.
add_executable(encircle_dos_tests dos/dos_test.cpp dialogue_cases.cpp expected_text.cpp)
target_include_directories(encircle_dos_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(encircle_dos_tests PRIVATE
    ENCIRCLE_EXPECT_CR_LF
    ENCIRCLE_DOS_WORK="${CMAKE_CURRENT_BINARY_DIR}/dos-run"
    ENCIRCLE_DOS_PROGRAM="${ENCIRCLE_DOS_PROGRAM}"
    ENCIRCLE_DOS_LAUNCHER="${ENCIRCLE_DOS_LAUNCHER}"
    ENCIRCLE_DOSBOX_RUN="${CMAKE_CURRENT_SOURCE_DIR}/dos/dosbox-run.sh")
target_link_libraries(encircle_dos_tests PRIVATE encircle_warnings GTest::gtest)
add_dependencies(encircle_dos_tests encircle_dos encircle_dos_launcher)
add_test(NAME dos_program_in_dosbox COMMAND encircle_dos_tests)
set_tests_properties(dos_program_in_dosbox PROPERTIES TIMEOUT 300)

add_executable(encircle_dos_format_check dos/format_check.cpp ${PROJECT_SOURCE_DIR}/src/dos_runtime/fixed_format.cpp)
target_include_directories(encircle_dos_format_check PRIVATE ${PROJECT_SOURCE_DIR}/src/dos_runtime)
find_package(Threads REQUIRED)
target_link_libraries(encircle_dos_format_check PRIVATE encircle_warnings Threads::Threads)
add_test(NAME dos_fixed_format_matches_printf COMMAND encircle_dos_format_check sample 1000000)

# The same inputs through the native program and the DOS one: the same
# bytes but for the line ends, the same status, the same input left unread.
add_test(NAME dos_writes_what_the_native_program_writes
    COMMAND env COMPARE_WORK=${CMAKE_CURRENT_BINARY_DIR}/compare
            sh ${PROJECT_SOURCE_DIR}/scripts/compare-targets.sh $<TARGET_FILE:encircle> ${ENCIRCLE_DOS_PROGRAM})
set_tests_properties(dos_writes_what_the_native_program_writes PROPERTIES TIMEOUT 300)

add_test(NAME dos_zip_holds_the_program_and_its_texts
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dos/zip_test.sh ${CMAKE_BINARY_DIR}/ENCIRCLE.ZIP
            ${PROJECT_SOURCE_DIR}/LICENSE ${ENCIRCLE_DOS_LAUNCHER} ${CMAKE_BINARY_DIR}/dos-package ${ENCIRCLE_EPOCH}
            ${CMAKE_CURRENT_BINARY_DIR}/zip)
