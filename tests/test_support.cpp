/*
 * Runs the program for the tests, either on a console in this process or as the built binary, and
 * hands back what it wrote. Input and output go through scratch files: the input is written and
 * wound back before the run, the output is read from its start afterwards. Descriptors handed in
 * by a caller are left open, while those made here are closed here.
 */
#include "test_support.h"

#include <cstdio>
#include <stdexcept>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "console.h"
#include "encircle.h"
#include "platform.h"

std::string contentsOf(std::FILE *file)
{
    std::fflush(file);
    std::rewind(file);
    std::string bytes;
    char block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, n);
    return bytes;
}

int scratchInput(const std::string &bytes)
{
    std::FILE *file = scratchFile();
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        throw std::runtime_error("write to test input failed");
    // The duplicate keeps the file alive past fclose but shares its offset, which stands at the
    // end after the writing; hence the seek to 0.
    int fd = dup(fileno(file));
    std::fclose(file);
    if (fd < 0 || lseek(fd, 0, SEEK_SET) != 0)
        throw std::runtime_error("cannot open the test input");
    return fd;
}

// A read that fails ends the text just as end of file does, so a descriptor of -1 gives an empty
// string.
std::string readRest(int fd)
{
    std::string bytes;
    char block[65536];
    int n;
    while ((n = static_cast<int>(read(fd, block, sizeof block))) > 0)
        bytes.append(block, static_cast<std::size_t>(n));
    return bytes;
}

void closeFd(int fd)
{
    close(fd);
}

void writeAll(int fd, const std::string &bytes)
{
    if (write(fd, bytes.data(), static_cast<unsigned>(bytes.size())) != static_cast<int>(bytes.size()))
        throw std::runtime_error("cannot write to the test's pipe");
}

RunResult runInProcess(const std::string &input)
{
    static Console console;
    std::FILE *out = scratchFile();
    std::FILE *err = scratchFile();
    int fd = scratchInput(input);
    // The console closes its output when it finishes, so it gets a duplicate and out stays open to
    // be read back.
    openConsole(console, fd, dup(fileno(out)), fileno(err));
    RunResult run;
    run.status = runEncircle(console);  // closes its own descriptor of out
    close(fd);
    run.output = contentsOf(out);
    run.errors = contentsOf(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}

std::string writtenBy(const std::function<void(Console &)> &write, const char *input, std::string *unread)
{
    static Console console;
    std::FILE *out = scratchFile();
    int fd = input != nullptr ? scratchInput(input) : -1;
    openConsole(console, fd, dup(fileno(out)), 2);
    write(console);
    // Read from the descriptor itself, so it must come before fd is closed.
    if (unread != nullptr)
        *unread = readRest(fd);
    if (!finishConsole(console))
        throw std::runtime_error("cannot write to a scratch file");
    if (fd >= 0)
        closeFd(fd);
    std::string written = contentsOf(out);
    std::fclose(out);
    return written;
}

RunResult runProgram(const ProgramRun &how)
{
    int input = how.inputFd >= 0 ? how.inputFd : scratchInput(how.input);
    std::FILE *out = scratchFile();
    std::FILE *err = scratchFile();
    RunResult run;
    run.status = runToItsEnd(how, input, how.outputFd >= 0 ? how.outputFd : fileno(out), fileno(err));
    // With the caller's own outputFd, run.output stays empty.
    if (how.outputFd < 0)
        run.output = contentsOf(out);
    run.errors = contentsOf(err);
    std::fclose(out);
    std::fclose(err);
    // A caller's descriptor stays open where the program stopped, so readRest can show what was
    // left.
    if (how.inputFd < 0)
        closeFd(input);
    return run;
}

ProgramRun readingFrom(int fd)
{
    ProgramRun how;
    how.inputFd = fd;
    return how;
}
