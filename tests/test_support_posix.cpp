// The built program started as a child process, on POSIX.
#include "test_support.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int exitStatus(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return -1;
}

RunResult run(int inputFd, const std::vector<std::string> &arguments, int outputFd, void (*prepare)())
{
    int out = outputFd >= 0 ? outputFd : scratchFd();
    int err = scratchFd();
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
        if (prepare != nullptr)
            prepare();
        execv(argv[0], argv.data());
        _exit(127);
    }
    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    RunResult run;
    run.status = exitStatus(waitStatus);
    if (outputFd < 0) {
        lseek(out, 0, SEEK_SET);
        run.output = readAll(out);
        close(out);
    }
    lseek(err, 0, SEEK_SET);
    run.errors = readAll(err);
    close(err);
    return run;
}

}  // namespace

std::FILE *scratchFile()
{
    std::FILE *file = std::tmpfile();
    if (file == nullptr)
        throw std::runtime_error("cannot make a scratch file");
    return file;
}

RunResult runProgramOn(int inputFd, const std::vector<std::string> &arguments, int outputFd)
{
    return run(inputFd, arguments, outputFd, nullptr);
}

RunResult runProgramPrepared(int inputFd, int outputFd, void (*prepare)())
{
    return run(inputFd, {}, outputFd, prepare);
}

int closedOnExec(int fd)
{
    if (fd < 0 || fcntl(fd, F_SETFD, FD_CLOEXEC) != 0)
        throw std::runtime_error("cannot mark a descriptor to be closed on exec");
    return fd;
}

int scratchFd()
{
    std::FILE *file = scratchFile();
    int fd = dup(fileno(file));
    std::fclose(file);
    return closedOnExec(fd);
}

// pipe and fcntl, not Linux's pipe2: the BSDs and macOS have them too.
void openPipe(int ends[2], bool nonblocking)
{
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
    for (int i = 0; i < 2; ++i) {
        closedOnExec(ends[i]);
        if (nonblocking && fcntl(ends[i], F_SETFL, fcntl(ends[i], F_GETFL) | O_NONBLOCK) != 0)
            throw std::runtime_error("cannot make a pipe nonblocking");
    }
}
