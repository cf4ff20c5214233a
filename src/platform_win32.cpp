// The console's operating system calls on Windows. The descriptors are the C
// runtime's, but every read and write goes to the Windows handle beneath, in
// binary: the program writes its own CR LF line ends and reads by its own
// rules, the same on every system.
#include "platform.h"

#include <cstdio>
#include <cstring>
#include <io.h>
#include <windows.h>

// After windows.h, whose types it needs.
#include <tlhelp32.h>

// Text written to a DOS or Windows console ends its lines with CR LF.
const char kLineEnd[] = "\r\n";
// Ctrl-Z, the end of a DOS text file, and what ends typed input at a console.
const int kEndOfInputByte = 0x1a;

namespace {

HANDLE handleOf(int fd)
{
    // The C runtime gives the handle as an integer.
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// What is known of the program that started this one: whether it is a
// Windows process that is still there, and whether it is Explorer.
struct Parent {
    bool found;
    bool isExplorer;
};

Parent parentOfThisProcess()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return {false, false};
    DWORD self = GetCurrentProcessId();
    DWORD parent = 0;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && parent == 0; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == self)
            parent = entry.th32ParentProcessID;
    }
    Parent found = {false, false};
    for (BOOL more = parent != 0 && Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == parent) {
            const char *file = std::strrchr(entry.szExeFile, '\\');
            found = {true, _stricmp(file != nullptr ? file + 1 : entry.szExeFile, "explorer.exe") == 0};
            break;
        }
    }
    CloseHandle(snapshot);
    return found;
}

// True when the console was made for this run: no process that shares it
// was there before this one (a shell, say). One that joined later, as a
// screen reader's or a test's helper may, is younger; one that cannot be
// asked counts as older.
bool consoleMadeForThisRun()
{
    DWORD processes[16];
    DWORD count = GetConsoleProcessList(processes, 16);
    if (count == 0 || count > 16)
        return false;
    // Of this process itself, the times are always there.
    FILETIME ours = {};
    FILETIME unused[3];
    GetProcessTimes(GetCurrentProcess(), &ours, &unused[0], &unused[1], &unused[2]);
    DWORD self = GetCurrentProcessId();
    for (DWORD i = 0; i < count; ++i) {
        if (processes[i] == self)
            continue;
        FILETIME theirs = {};
        HANDLE other = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processes[i]);
        if (other != nullptr) {
            GetProcessTimes(other, &theirs, &unused[0], &unused[1], &unused[2]);
            CloseHandle(other);
        }
        if (CompareFileTime(&theirs, &ours) <= 0)
            return false;
    }
    return true;
}

// Ctrl-C, Ctrl-Break or a closed window cancels the run, and a cancelled
// run is not a success: status 1, as on DOS, whatever Windows' own end of
// it would give (Wine's, at a Unix terminal, is 0).
BOOL WINAPI cancelRun(DWORD)
{
    ExitProcess(1);
}

}  // namespace

StandardStreams setUpSystem()
{
    SetConsoleCtrlHandler(cancelRun, TRUE);
    // No byte goes through the C runtime's own reads and writes, so its text
    // mode changes nothing: the streams are used as they come.
    return {0, 1, 2};
}

long readBytes(int fd, char *buffer, std::size_t size, int &error)
{
    DWORD count = 0;
    if (ReadFile(handleOf(fd), buffer, static_cast<DWORD>(size), &count, nullptr))
        return static_cast<long>(count);
    DWORD reason = GetLastError();
    // A pipe whose writer has gone has simply ended.
    if (reason == ERROR_BROKEN_PIPE || reason == ERROR_HANDLE_EOF)
        return 0;
    error = static_cast<int>(reason);
    return -1;
}

bool writeBytes(int fd, const char *bytes, std::size_t size, int &error)
{
    HANDLE handle = handleOf(fd);
    while (size > 0) {
        DWORD count = 0;
        if (!WriteFile(handle, bytes, static_cast<DWORD>(size), &count, nullptr)) {
            error = static_cast<int>(GetLastError());
            return false;
        }
        if (count == 0) {
            error = ERROR_DISK_FULL;
            return false;
        }
        bytes += count;
        size -= count;
    }
    return true;
}

bool closeOutput(int fd, int &)
{
    // Windows writes through to the file system at once: a close reports no
    // failed write that the writes themselves did not.
    _close(fd);
    return true;
}

const char *errorText(int error, int fd)
{
    static char text[1024];
    wchar_t wide[512];
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(error),
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), wide, sizeof wide / sizeof wide[0], nullptr);
    // The system's texts end with a line end of their own.
    while (length > 0 && (wide[length - 1] == L'\n' || wide[length - 1] == L'\r' || wide[length - 1] == L' '))
        --length;
    // A console shows the bytes written to it in its own code page, which is
    // not the ANSI one of FormatMessageA (850 and 1252 for German); a file or
    // a pipe gets UTF-8, the same on every machine.
    UINT page = isConsole(handleOf(fd)) ? GetConsoleOutputCP() : CP_UTF8;
    int size = length == 0 ? 0
                           : WideCharToMultiByte(page, 0, wide, static_cast<int>(length), text,
                                                 static_cast<int>(sizeof text - 1), nullptr, nullptr);
    if (size <= 0) {
        std::snprintf(text, sizeof text, "Windows error %lu", static_cast<unsigned long>(error));
        return text;
    }
    text[size] = '\0';
    return text;
}

bool screenCanBeCleared(int fd)
{
    return isConsole(handleOf(fd));
}

void eraseScreen(int fd)
{
    // The console's own functions, as a console's "cls" does it: no program is
    // started, so nothing is looked up in COMSPEC, PATH or the current folder.
    HANDLE screen = handleOf(fd);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen, &info))
        return;
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD home = {0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterA(screen, ' ', cells, home, &written);
    FillConsoleOutputAttribute(screen, info.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(screen, home);
}

bool canGiveBackInput(int fd)
{
    return GetFileType(handleOf(fd)) == FILE_TYPE_DISK;
}

void giveBackInput(int fd, std::size_t unread)
{
    HANDLE input = handleOf(fd);
    if (!canGiveBackInput(fd))
        return;
    LARGE_INTEGER back;
    back.QuadPart = -static_cast<LONGLONG>(unread);
    SetFilePointerEx(input, back, nullptr, FILE_CURRENT);
}

void discardTypeAhead(int fd)
{
    HANDLE input = handleOf(fd);
    if (isConsole(input))
        FlushConsoleInputBuffer(input);
}

bool windowClosesAtExit(int inputFd, int outputFd)
{
    // A double-click in Explorer, cmd's start, a browser's Open or a
    // shortcut makes a console for the program, and it closes with the
    // program. On cmd's or PowerShell's console the window was there before
    // and stays. Wine gives a program started from a Unix terminal a
    // console of its own too, with a shell right there; its parent is no
    // Windows process. Explorer's test stand-in shares its console, so
    // Explorer as the parent holds too.
    if (!isConsole(handleOf(inputFd)) || !isConsole(handleOf(outputFd)))
        return false;
    Parent parent = parentOfThisProcess();
    return parent.isExplorer || (parent.found && consoleMadeForThisRun());
}
