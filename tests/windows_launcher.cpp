// Starts a program as the tests' stand-ins for its callers do, and ends with
// the program's exit status. Built twice:
// - as explorer.exe, which starts it as Explorer does when a user
//   double-clicks it: the program is its child;
// - with ENCIRCLE_LINE_INPUT_OFF, as line-input-off.exe, a parent that
//   turned the console's line input off, as a full-screen program or an
//   editor may leave it: each key is handed over as it is pressed, and Enter
//   is a lone carriage return. The console's mode is put back afterwards.
// Usage: explorer.exe PROGRAM, line-input-off.exe PROGRAM
#include <cstdio>
#include <string>
#include <windows.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: LAUNCHER PROGRAM\n", stderr);
        return 2;
    }
#ifdef ENCIRCLE_LINE_INPUT_OFF
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode) ||
        !SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT))) {
        std::fputs("launcher: the input is not a console\n", stderr);
        return 2;
    }
#endif
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    DWORD status = 2;
    if (CreateProcessA(argv[1], &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        std::fprintf(stderr, "launcher: cannot start %s\n", argv[1]);
    }
#ifdef ENCIRCLE_LINE_INPUT_OFF
    SetConsoleMode(input, mode);
#endif
    return static_cast<int>(status);
}
