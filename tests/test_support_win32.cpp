// The built program started as a child process, on Windows.
#include "test_support.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <stdexcept>
#include <windows.h>

namespace {

// A handle of fd's file that a child process inherits.
HANDLE inheritable(HANDLE handle)
{
    HANDLE copy = nullptr;
    // TRUE makes the copy inheritable, while the original keeps its own setting. The caller owns
    // the copy and must close it.
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
        throw std::runtime_error("cannot hand a file to the program");
    return copy;
}

HANDLE handleOf(int fd)
{
    // The C runtime gives the handle as an integer.
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

// Quotes keep an argument that holds spaces in one piece, and keep an empty one as an argument: a
// b becomes "a b".
std::string quoted(const std::string &argument)
{
    return "\"" + argument + "\"";
}

}  // namespace

void openPipe(int ends[2], bool nonblocking)
{
    // A nonblocking request throws before any pipe is made. _O_NOINHERIT keeps both ends out of
    // child processes, which get only the copies made by inheritable().
    if (nonblocking || _pipe(ends, 1 << 16, _O_BINARY | _O_NOINHERIT) != 0)
        throw std::runtime_error("cannot make a pipe");
}

// Not std::tmpfile: the C runtime's names for those clash between test
// processes that run side by side.
std::FILE *scratchFile()
{
    char folder[MAX_PATH];
    char path[MAX_PATH];
    // With 0 as its number, GetTempFileNameA picks an unused name and creates an empty file there,
    // which CREATE_ALWAYS below then opens over.
    if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "enc", 0, path) == 0)
        throw std::runtime_error("cannot name a scratch file");
    HANDLE handle =
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot make a scratch file");
    // The descriptor takes over the handle, and the stream takes over the descriptor, so fclose
    // alone releases them all and lets the file be deleted.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    std::FILE *file = fd >= 0 ? _fdopen(fd, "w+b") : nullptr;
    if (file == nullptr)
        throw std::runtime_error("cannot open a scratch file");
    return file;
}

// Returns the program's exit code, or -1 if it was still running after 50 seconds and was ended.
int runToItsEnd(const ProgramRun &how, int inputFd, int outputFd, int errorsFd)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(handleOf(inputFd));
    startup.hStdOutput = inheritable(handleOf(outputFd));
    startup.hStdError = inheritable(handleOf(errorsFd));
    std::string commandLine = quoted(ENCIRCLE_PROGRAM);
    for (const std::string &argument : how.arguments)
        commandLine += " " + quoted(argument);
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessA(ENCIRCLE_PROGRAM, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    // The child has its own handles by now. A pipe's write end left open here would keep its
    // reader from seeing the end.
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!started)
        throw std::runtime_error("cannot start the program");
    int status = -1;
    if (WaitForSingleObject(process.hProcess, 50000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 255);
        // TerminateProcess only asks for the end, so this waits until it has happened.
        WaitForSingleObject(process.hProcess, INFINITE);
    } else {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        // Codes above INT_MAX turn negative: 0xC0000005, an access violation, becomes -1073741819.
        status = static_cast<int>(code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}
