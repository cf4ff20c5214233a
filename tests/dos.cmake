# The DOS build's tests, run on this machine over what a DOS build folder
# (ENCIRCLE_DOS_BUILD, make dos) holds: ENCIRCLE.EXE under the tests'
# launcher in DOSBox, the runtime's "%f" against this machine's printf, the
# program against the native one, and the FreeDOS package.
set(dos_program ${ENCIRCLE_DOS_BUILD}/ENCIRCLE.EXE)
set(dos_launcher ${ENCIRCLE_DOS_BUILD}/LAUNCH.EXE)

# Every job runs in one start of DOSBox, the fixture; each test then reads
# what its jobs left, and is reported and can be chosen on its own.
add_executable(encircle_dos_tests dos/dos_test.cpp dialogue_cases.cpp expected_text.cpp)
target_include_directories(encircle_dos_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(encircle_dos_tests PRIVATE
    ENCIRCLE_EXPECT_CR_LF
    ENCIRCLE_DOS_WORK="${CMAKE_CURRENT_BINARY_DIR}/dos-run"
    ENCIRCLE_DOS_PROGRAM="${dos_program}"
    ENCIRCLE_DOS_LAUNCHER="${dos_launcher}"
    ENCIRCLE_DOSBOX_RUN="${CMAKE_CURRENT_SOURCE_DIR}/dos/dosbox-run.sh")
target_link_libraries(encircle_dos_tests PRIVATE encircle_warnings GTest::gtest)
add_test(NAME dos_jobs_run_in_dosbox COMMAND encircle_dos_tests --run-jobs)
set_tests_properties(dos_jobs_run_in_dosbox PROPERTIES FIXTURES_SETUP dosbox TIMEOUT 300)
gtest_discover_tests(encircle_dos_tests DISCOVERY_MODE PRE_TEST PROPERTIES FIXTURES_REQUIRED dosbox TIMEOUT 60)

add_executable(encircle_dos_format_check dos/format_check.cpp ${PROJECT_SOURCE_DIR}/src/freestanding/fixed_format.cpp
    ${PROJECT_SOURCE_DIR}/src/radius.cpp)
target_include_directories(encircle_dos_format_check PRIVATE ${PROJECT_SOURCE_DIR}/src/freestanding
    ${PROJECT_SOURCE_DIR}/src)
find_package(Threads REQUIRED)
target_link_libraries(encircle_dos_format_check PRIVATE encircle_warnings encircle_codegen Threads::Threads)
add_test(NAME dos_fixed_format_matches_printf COMMAND encircle_dos_format_check sample 1000000)
# The radius in integers, which every build takes, against the double
# expressions over every sum of squares from 0 to 2^31: each that stations
# can give, and more. Long (about a minute here on 15 threads), so it is the
# DOS workflow's, not make test's, which runs a sample of it.
add_test(NAME integer_radius_is_the_doubles_for_every_sum COMMAND encircle_dos_format_check radius-all)
set_tests_properties(integer_radius_is_the_doubles_for_every_sum PROPERTIES LABELS long TIMEOUT 1800)

# No floating-point instruction anywhere in the program's code.
find_program(ENCIRCLE_OBJDUMP objdump REQUIRED)
add_test(NAME dos_program_has_no_floating_point_instruction
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dos/no_float_test.sh ${ENCIRCLE_OBJDUMP} ${dos_program}.elf)

# The same inputs through the native program and the DOS one: the same
# bytes but for the line ends, the same status, the same input left unread.
add_test(NAME dos_writes_what_the_native_program_writes
    COMMAND env COMPARE_WORK=${CMAKE_CURRENT_BINARY_DIR}/compare
            sh ${PROJECT_SOURCE_DIR}/scripts/compare-targets.sh $<TARGET_FILE:encircle> ${dos_program})
set_tests_properties(dos_writes_what_the_native_program_writes PROPERTIES TIMEOUT 300)

add_test(NAME dos_zip_holds_the_program_and_its_texts
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dos/zip_test.sh ${ENCIRCLE_DOS_BUILD}/ENCIRCLE.ZIP
            ${PROJECT_SOURCE_DIR}/LICENSE ${dos_launcher} ${ENCIRCLE_DOS_BUILD}/dos-package ${ENCIRCLE_EPOCH}
            ${CMAKE_CURRENT_BINARY_DIR}/zip)
