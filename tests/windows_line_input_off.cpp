// Starts a program at a console whose line input its parent turned off, as a
// full-screen program or an editor may leave it: each key is handed over as
// it is pressed, and Enter is a lone carriage return. The console's mode is
// put back afterwards. It ends with the program's exit status.
// Usage: line-input-off.exe PROGRAM
#include <cstdio>
#include <string>
#include <windows.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: line-input-off.exe PROGRAM\n", stderr);
        return 2;
    }
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode) ||
        !SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT))) {
        std::fputs("line-input-off.exe: the input is not a console\n", stderr);
        return 2;
    }
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(argv[1], &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "line-input-off.exe: cannot start %s\n", argv[1]);
        SetConsoleMode(input, mode);
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    SetConsoleMode(input, mode);
    return static_cast<int>(status);
}
