#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console.h"
#include "encircle.h"
#include "station_entry.h"

namespace {

void writeAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            throw std::runtime_error("write to test input failed");
        done += static_cast<std::size_t>(n);
    }
}

int exitStatus(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return -1;
}

}  // namespace

int memoryInput(const std::string &bytes)
{
    int fd = memfd_create("encircle-input", MFD_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("memfd_create failed");
    writeAll(fd, bytes);
    lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string readAll(int fd)
{
    std::string bytes;
    char block[65536];
    ssize_t n;
    while ((n = read(fd, block, sizeof block)) > 0)
        bytes.append(block, static_cast<std::size_t>(n));
    return bytes;
}

std::string promptsFor(int stations)
{
    std::string text;
    for (int i = 0; i < stations; ++i)
        text += std::string(kNorthPrompt) + "\n" + kEastPrompt + "\n";
    return text + kNorthPrompt + "\n";
}

std::string overLimitDialogue()
{
    return promptsFor(kStationLimit) + kEastPrompt + "\n" + kOverLimitMessage + "\n";
}

std::string resultLine(unsigned north, unsigned east, const char *radius)
{
    return "North center = " + std::to_string(north) + "; E center = " + std::to_string(east) + "; radius = " + radius +
           " nautical miles.\n";
}

std::string stationLines(int n, unsigned north, unsigned east)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += std::to_string(north) + "\n" + std::to_string(east) + "\n";
    return text;
}

RunResult runInProcess(const std::string &input)
{
    static Console console;
    char *output = nullptr;
    std::size_t outputSize = 0;
    char *errors = nullptr;
    std::size_t errorsSize = 0;
    std::FILE *out = open_memstream(&output, &outputSize);
    std::FILE *err = open_memstream(&errors, &errorsSize);
    int fd = memoryInput(input);
    openConsole(console, fd, out, err);
    RunResult run;
    run.status = runEncircle(console);  // closes out
    std::fclose(err);
    close(fd);
    run.output.assign(output, outputSize);
    run.errors.assign(errors, errorsSize);
    std::free(output);
    std::free(errors);
    return run;
}

RunResult runProgram(const std::string &input, const std::vector<std::string> &arguments, const char *stdoutPath)
{
    int fd = memoryInput(input);
    RunResult run = runProgramOn(fd, arguments, stdoutPath);
    close(fd);
    return run;
}

RunResult runProgramOn(int inputFd, const std::vector<std::string> &arguments, const char *stdoutPath)
{
    int out = stdoutPath ? open(stdoutPath, O_WRONLY | O_CLOEXEC) : memfd_create("encircle-output", MFD_CLOEXEC);
    int err = memfd_create("encircle-errors", MFD_CLOEXEC);
    if (out < 0 || err < 0)
        throw std::runtime_error("cannot open the program's output");
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(ENCIRCLE_PROGRAM));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inputFd, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        alarm(20);  // outlives exec: a program that hangs is ended
        execv(argv[0], argv.data());
        _exit(127);
    }
    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    RunResult run;
    run.status = exitStatus(waitStatus);
    if (stdoutPath == nullptr) {
        lseek(out, 0, SEEK_SET);
        run.output = readAll(out);
    }
    lseek(err, 0, SEEK_SET);
    run.errors = readAll(err);
    close(out);
    close(err);
    return run;
}
