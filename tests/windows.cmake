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

# The program runs on a bare Windows: it may import Windows' own DLLs only,
# never a compiler's runtime (libstdc++, libgcc, winpthread).
find_program(ENCIRCLE_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump)
if(ENCIRCLE_OBJDUMP)
    add_test(NAME program_imports_only_windows_dlls
        COMMAND sh -c "dlls=$(\"$1\" -p \"$2\" | sed -n 's/^.*DLL Name: //p' | tr -d '\\r'); test -n \"$dlls\" || exit 1; echo \"$dlls\"; echo \"$dlls\" | grep -viqx -e kernel32.dll -e msvcrt.dll -e user32.dll -e advapi32.dll -e ucrtbase.dll -e 'api-ms-win-.*' && exit 1; exit 0"
                sh ${ENCIRCLE_OBJDUMP} $<TARGET_FILE:encircle>)
endif()
