# Windows only: the program at a real console. Wine started at a terminal
# gives it one; tmux provides the terminal, and what it shows is compared.
add_executable(encircle_mark mark.cpp)
target_link_libraries(encircle_mark PRIVATE encircle_warnings)

find_program(TMUX tmux)
if(TMUX AND ENCIRCLE_WINE)
    add_test(NAME console_clear_prompts_and_limit
        COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/console_test.sh ${ENCIRCLE_WINE}
                $<TARGET_FILE:encircle> $<TARGET_FILE:encircle_mark> ${CMAKE_CURRENT_BINARY_DIR}/console)
    set_tests_properties(console_clear_prompts_and_limit PROPERTIES TIMEOUT 240)
endif()
