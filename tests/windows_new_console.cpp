// Starts a program in a console of its own, as a launcher that is not
// Explorer does (cmd's start, a browser's Open, another file manager), and
// drives that console as a user would: it reads the screen, types the
// typical run at its prompts, and then checks that the window waits for
// Enter after the result, and closes once Enter is typed. It writes what it
// saw on its standard output, and ends with 0 when all held.
// The driving is done by a second process of its own, started after the
// program, that joins the program's console: a process that joins later is
// no shell that was there before.
// Usage: launcher.exe PROGRAM
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>

namespace {

HANDLE child = nullptr;

// The console's screen, its rows with their trailing blanks cut, and the
// last row that holds anything.
std::string lastLine()
{
    HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    std::string last;
    if (output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &info)) {
        SHORT width = info.dwSize.X;
        for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
            std::string text(static_cast<std::size_t>(width), ' ');
            DWORD read = 0;
            ReadConsoleOutputCharacterA(output, &text[0], static_cast<DWORD>(width), COORD{0, row}, &read);
            text.resize(read);
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            if (!text.empty())
                last = text;
        }
    }
    if (output != INVALID_HANDLE_VALUE)
        CloseHandle(output);
    return last;
}

// Waits, up to a deadline long past any loaded machine, until the screen's
// last line is the one given.
bool waitFor(const std::string &line)
{
    for (int tries = 0; tries < 1800; ++tries) {
        if (lastLine() == line)
            return true;
        Sleep(50);
    }
    std::printf("never showed: %s (the last line: %s)\n", line.c_str(), lastLine().c_str());
    return false;
}

void type(const std::string &keys)
{
    HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    for (char key : keys) {
        INPUT_RECORD records[2] = {};
        for (int i = 0; i < 2; ++i) {
            records[i].EventType = KEY_EVENT;
            records[i].Event.KeyEvent.bKeyDown = i == 0;
            records[i].Event.KeyEvent.wRepeatCount = 1;
            records[i].Event.KeyEvent.wVirtualKeyCode = key == '\r' ? VK_RETURN : static_cast<WORD>(key);
            records[i].Event.KeyEvent.uChar.AsciiChar = key;
        }
        DWORD written = 0;
        WriteConsoleInputA(input, records, 2, &written);
    }
    CloseHandle(input);
}

bool fail(const char *what)
{
    std::printf("%s\n", what);
    if (child != nullptr)
        TerminateProcess(child, 2);
    return false;
}

// Starts a process in a console of its own (CREATE_NEW_CONSOLE), or with
// none and this one's standard output (DETACHED_PROCESS); its process
// handle, or nullptr.
HANDLE start(const char *program, const std::string &arguments, DWORD flags, DWORD &id)
{
    std::string commandLine = std::string("\"") + program + "\"" + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    BOOL inherit = (flags & CREATE_NEW_CONSOLE) == 0;
    if (inherit) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program, &commandLine[0], nullptr, nullptr, inherit, flags, nullptr, nullptr, &startup,
                        &process))
        return nullptr;
    CloseHandle(process.hThread);
    id = process.dwProcessId;
    return process.hProcess;
}

bool drive(DWORD id)
{
    child = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id);
    if (child == nullptr)
        return fail("cannot open the program's process");
    bool attached = false;
    FreeConsole();
    for (int tries = 0; tries < 1800 && !attached; ++tries) {
        attached = AttachConsole(id) != 0;
        if (!attached)
            Sleep(50);
    }
    if (!attached)
        return fail("cannot attach to the program's console");
    const char *steps[][2] = {{"North coordinate (ENT to quit)", "100\r"},
                              {"East coordinate", "200\r"},
                              {"North coordinate (ENT to quit)", "300\r"},
                              {"East coordinate", "400\r"},
                              {"North coordinate (ENT to quit)", "\r"}};
    for (const auto &step : steps) {
        if (!waitFor(step[0]))
            return fail("the dialogue did not come");
        type(step[1]);
    }
    if (!waitFor("Press Enter to close this window."))
        return fail("the window did not ask for Enter after the result");
    if (WaitForSingleObject(child, 1000) != WAIT_TIMEOUT)
        return fail("the window closed without waiting for Enter");
    type("\r");
    if (WaitForSingleObject(child, 90000) != WAIT_OBJECT_0)
        return fail("Enter did not close the window");
    DWORD status = 2;
    GetExitCodeProcess(child, &status);
    if (status != 0)
        return fail("the program did not end with status 0");
    std::printf("the window waited for Enter after the result, and closed on it with status 0\n");
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--drive") {
        bool held = drive(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
        std::fflush(stdout);
        return held ? 0 : 1;
    }
    if (argc != 2) {
        std::fputs("usage: launcher.exe PROGRAM\n", stderr);
        return 2;
    }
    // A Unix path, as the tests give it, is Wine's drive Z:.
    std::string program = argv[1];
    if (!program.empty() && program[0] == '/') {
        for (char &c : program)
            c = c == '/' ? '\\' : c;
        program = "Z:" + program;
    }
    DWORD id = 0;
    HANDLE started = start(program.c_str(), "", CREATE_NEW_CONSOLE, id);
    if (started == nullptr) {
        std::printf("cannot start %s\n", program.c_str());
        return 1;
    }
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    DWORD unused = 0;
    HANDLE driver = start(self, " --drive " + std::to_string(id), DETACHED_PROCESS, unused);
    DWORD status = 1;
    if (driver == nullptr) {
        std::printf("cannot start the driver\n");
        TerminateProcess(started, 2);
    } else {
        WaitForSingleObject(driver, INFINITE);
        GetExitCodeProcess(driver, &status);
        CloseHandle(driver);
    }
    CloseHandle(started);
    return static_cast<int>(status);
}
