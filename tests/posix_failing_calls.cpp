// A library that the failure tests put before the C library (LD_PRELOAD) in
// the program they run, so that a system call fails as the system may make
// it fail, at the call the test names: the program itself is the one users
// run. ENCIRCLE_FAIL lists the failures, comma-separated, each
// CALL:FD:NTH:WHAT: the NTH call (from 1) of read, write, close, poll, lseek
// or tcflush on descriptor FD fails with the errno named WHAT (EINTR,
// EAGAIN, EIO, ENOSPC, EPIPE, ENOMEM, EBADF, EINVAL), or, for write, WHAT is
// "zero" (it writes nothing and says so) or "short" (it writes one byte).
// Every other call goes through. A list it cannot read ends the run with
// status 125 and one line that says why.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kZero = -1;
constexpr int kShort = -2;

struct Failure {
    char call[8];
    int fd;
    int nth;
    int what;
    int seen;
};

Failure failures[8];
int failureCount = -1;

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// A list the library cannot read is a mistake in the test: it says so in
// one line and ends the run, rather than run with some other list.
[[noreturn]] void refuseList(const char *list, const char *why)
{
    static auto realWrite = next<ssize_t (*)(int, const void *, size_t)>("write");
    const char *parts[] = {"failing calls: ENCIRCLE_FAIL=", list, ": ", why, "\n"};
    for (const char *part : parts)
        static_cast<void>(realWrite(2, part, std::strlen(part)));
    _exit(125);
}

bool isCall(const char *call)
{
    static const char *const calls[] = {"read", "write", "close", "poll", "lseek", "tcflush"};
    for (const char *known : calls) {
        if (std::strcmp(known, call) == 0)
            return true;
    }
    return false;
}

int whatNamed(const char *text, std::size_t length)
{
    struct Name {
        const char *text;
        int value;
    };
    static const Name names[] = {{"EINTR", EINTR}, {"EAGAIN", EAGAIN}, {"EIO", EIO},     {"ENOSPC", ENOSPC},
                                 {"EPIPE", EPIPE}, {"ENOMEM", ENOMEM}, {"EBADF", EBADF}, {"EINVAL", EINVAL},
                                 {"zero", kZero},  {"short", kShort}};
    for (const Name &name : names) {
        if (std::strlen(name.text) == length && std::strncmp(name.text, text, length) == 0)
            return name.value;
    }
    return 0;
}

// A number of decimal digits, ended by the given character.
bool readNumber(const char *&rest, char end, int &number)
{
    char *stop = nullptr;
    if (*rest < '0' || *rest > '9')
        return false;
    number = static_cast<int>(std::strtol(rest, &stop, 10));
    if (*stop != end)
        return false;
    rest = stop + 1;
    return true;
}

// Reads ENCIRCLE_FAIL once: CALL:FD:NTH:WHAT[,...].
void readFailures()
{
    failureCount = 0;
    const char *list = std::getenv("ENCIRCLE_FAIL");
    const char *rest = list != nullptr ? list : "";
    while (*rest != '\0') {
        if (failureCount == static_cast<int>(sizeof failures / sizeof failures[0]))
            refuseList(list, "too many failures");
        Failure &failure = failures[failureCount++];
        std::size_t length = std::strcspn(rest, ":,");
        if (length >= sizeof failure.call || rest[length] != ':')
            refuseList(list, "each failure is CALL:FD:NTH:WHAT");
        std::memcpy(failure.call, rest, length);
        failure.call[length] = '\0';
        if (!isCall(failure.call))
            refuseList(list, "CALL is read, write, close, poll, lseek or tcflush");
        rest += length + 1;
        if (!readNumber(rest, ':', failure.fd) || !readNumber(rest, ':', failure.nth) || failure.nth < 1)
            refuseList(list, "FD and NTH are numbers, NTH from 1");
        std::size_t whatLength = std::strcspn(rest, ",");
        failure.what = whatNamed(rest, whatLength);
        if (failure.what == 0)
            refuseList(list, "WHAT is an errno the library knows, or zero or short");
        if (failure.what < 0 && std::strcmp(failure.call, "write") != 0)
            refuseList(list, "only a write can write nothing or one byte");
        failure.seen = 0;
        rest += whatLength;
        if (*rest == ',' && *++rest == '\0')
            refuseList(list, "the list ends with a comma");
    }
}

// What this call is to do: 0 to go through, else the failure's WHAT. Each
// entry counts the calls on its own, so two entries for one call and one
// descriptor fail its NTH and its other NTH call.
int failureFor(const char *call, int fd)
{
    if (failureCount < 0)
        readFailures();
    int what = 0;
    for (int i = 0; i < failureCount; ++i) {
        Failure &failure = failures[i];
        if (failure.fd == fd && std::strcmp(failure.call, call) == 0 && ++failure.seen == failure.nth && what == 0)
            what = failure.what;
    }
    return what;
}

// True, with errno set, where this call is to fail with an errno.
bool failsWithErrno(const char *call, int fd)
{
    int what = failureFor(call, fd);
    if (what <= 0)
        return false;
    errno = what;
    return true;
}

}  // namespace

extern "C" {

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library names them with reserved names
ssize_t read(int fd, void *buffer, size_t size)
{
    static auto real = next<ssize_t (*)(int, void *, size_t)>("read");
    if (failsWithErrno("read", fd))
        return -1;
    return real(fd, buffer, size);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library names them with reserved names
ssize_t write(int fd, const void *bytes, size_t size)
{
    static auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    int what = failureFor("write", fd);
    if (what == kZero)
        return 0;
    if (what == kShort)
        return real(fd, bytes, size > 0 ? 1 : 0);
    if (what != 0) {
        errno = what;
        return -1;
    }
    return real(fd, bytes, size);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library names them with reserved names
int close(int fd)
{
    static auto real = next<int (*)(int)>("close");
    if (failsWithErrno("close", fd)) {
        // A close that fails has closed the descriptor all the same.
        int error = errno;
        real(fd);
        errno = error;
        return -1;
    }
    return real(fd);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library names them with reserved names
int poll(pollfd *fds, nfds_t count, int timeout)
{
    static auto real = next<int (*)(pollfd *, nfds_t, int)>("poll");
    if (failsWithErrno("poll", count > 0 ? fds[0].fd : -1))
        return -1;
    return real(fds, count, timeout);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library names them with reserved names
off_t lseek(int fd, off_t offset, int whence)
{
    static auto real = next<off_t (*)(int, off_t, int)>("lseek");
    if (failsWithErrno("lseek", fd))
        return -1;
    return real(fd, offset, whence);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library names them with reserved names
int tcflush(int fd, int queue)
{
    static auto real = next<int (*)(int, int)>("tcflush");
    if (failsWithErrno("tcflush", fd))
        return -1;
    return real(fd, queue);
}

}  // extern "C"
