// The built program started as a child process, on POSIX.
#include "test_support.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

std::FILE *scratchFile()
{
    std::FILE *file = std::tmpfile();
    if (file == nullptr)
        throw std::runtime_error("cannot make a scratch file");
    return file;
}

pid_t startProgram(const ProgramRun &how, int inputFd, int outputFd, int errorsFd)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(ENCIRCLE_PROGRAM));
    for (const std::string &argument : how.arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid != 0)
        return pid;
    if (how.terminalFd >= 0) {
        // The terminal becomes the new session's own.
        setsid();
#ifdef TIOCSCTTY
        // Only a session leader that has no controlling terminal can take one, so this has to
        // follow setsid.
        ioctl(how.terminalFd, TIOCSCTTY, 0);
#endif
    }
    // The copies dup2 makes stay open across exec even when the originals are marked
    // close-on-exec, so pipe ends from openPipe still reach the program as its standard streams.
    dup2(inputFd, STDIN_FILENO);
    dup2(outputFd, STDOUT_FILENO);
    dup2(errorsFd, STDERR_FILENO);
    for (const std::string &change : how.environment) {
        // The first equals sign splits the change: "TERM=xterm" sets TERM to xterm, "TERM=" sets
        // it to an empty value, and "TERM" removes it.
        std::string::size_type equals = change.find('=');
        if (equals == std::string::npos)
            unsetenv(change.c_str());
        else
            setenv(change.substr(0, equals).c_str(), change.c_str() + equals + 1, 1);
    }
    alarm(50);  // outlives exec: a program that hangs is ended
    if (how.prepare != nullptr)
        how.prepare();
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and the unflushed stdio buffers
    // that fork copied from the test process.
    _exit(127);
}

int exitStatusOf(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    // A program killed by the alarm gives 142 where SIGALRM is 14.
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return -1;
}

int runToItsEnd(const ProgramRun &how, int inputFd, int outputFd, int errorsFd)
{
    int waitStatus = 0;
    waitpid(startProgram(how, inputFd, outputFd, errorsFd), &waitStatus, 0);
    return exitStatusOf(waitStatus);
}

void sleepFor(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int closedOnExec(int fd)
{
    if (fd < 0 || fcntl(fd, F_SETFD, FD_CLOEXEC) != 0)
        throw std::runtime_error("cannot mark a descriptor to be closed on exec");
    return fd;
}

// pipe and fcntl, not Linux's pipe2: the BSDs and macOS have them too.
void openPipe(int ends[2], bool nonblocking)
{
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
    for (int i = 0; i < 2; ++i) {
        // A write end that leaked into the started program would keep the pipe from reaching end
        // of file after the test closes its own.
        closedOnExec(ends[i]);
        // The flag belongs to the open pipe end, not to the descriptor, so it also holds for the
        // copy the program gets.
        if (nonblocking && fcntl(ends[i], F_SETFL, fcntl(ends[i], F_GETFL) | O_NONBLOCK) != 0)
            throw std::runtime_error("cannot make a pipe nonblocking");
    }
}
