// Starts a program as Explorer does when a user double-clicks it: this
// launcher is built as explorer.exe, and the program it starts is its child.
// It ends with the program's exit status.
// Usage: explorer.exe PROGRAM
#include <cstdio>
#include <string>
#include <windows.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: explorer.exe PROGRAM\n", stderr);
        return 2;
    }
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(argv[1], &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "explorer.exe: cannot start %s\n", argv[1]);
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
