// The console's operating system calls on POSIX.
#include "platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

const char kLineEnd[] = "\n";
const int kEndOfInputByte = -1;

namespace {

// Home the cursor, then erase the whole screen.
const char kClearSequence[] = "\033[H\033[2J";

// Waits until fd is ready for events. A descriptor left nonblocking by the
// caller is shared with it, so its flags are not changed: the wait is here.
bool waitUntilReady(int fd, short events, int &error)
{
    pollfd ready = {fd, events, 0};
    while (poll(&ready, 1, -1) < 0) {
        if (errno != EINTR) {
            error = errno;
            return false;
        }
    }
    return true;
}

bool wouldBlock(int error)
{
    // The two are one number on most systems: then there is one test.
    return error == EAGAIN || (EWOULDBLOCK != EAGAIN && error == EWOULDBLOCK);
}

}  // namespace

StandardStreams setUpSystem()
{
    return {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
}

long readBytes(int fd, char *buffer, std::size_t size, int &error)
{
    for (;;) {
        ssize_t count = read(fd, buffer, size);
        if (count >= 0)
            return static_cast<long>(count);
        if (errno == EINTR)
            continue;
        error = errno;
        if (!wouldBlock(error) || !waitUntilReady(fd, POLLIN, error))
            return -1;
    }
}

bool writeBytes(int fd, const char *bytes, std::size_t size, int &error)
{
    while (size > 0) {
        ssize_t count = write(fd, bytes, size);
        if (count > 0) {
            bytes += count;
            size -= static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // write(2) gives 0 only for a request of 0 bytes; take it as no space.
        error = count == 0 ? ENOSPC : errno;
        if (!wouldBlock(error) || !waitUntilReady(fd, POLLOUT, error))
            return false;
    }
    return true;
}

bool closeOutput(int fd, int &error)
{
    // After EINTR the descriptor is closed all the same; nothing was lost.
    if (close(fd) != 0 && errno != EINTR) {
        error = errno;
        return false;
    }
    return true;
}

const char *errorText(int error, int)
{
    // The C library's texts are in the locale's characters, as the terminal's.
    return std::strerror(error);
}

bool screenCanBeCleared(int fd)
{
    // A terminal that names no type, or says it is dumb, cannot be cleared.
    const char *term = std::getenv("TERM");
    if (term == nullptr || term[0] == '\0' || std::strcmp(term, "dumb") == 0)
        return false;
    return isatty(fd) != 0;
}

void eraseScreen(int fd)
{
    // Like the rest of the clear, its outcome does not stop the dialogue; a
    // terminal that cannot be written shows at the first prompt.
    int ignored = 0;
    writeBytes(fd, kClearSequence, sizeof kClearSequence - 1, ignored);
}

bool canGiveBackInput(int fd)
{
    return lseek(fd, 0, SEEK_CUR) != -1;
}

void giveBackInput(int fd, std::size_t unread)
{
    // Fails, and changes nothing, on a pipe or a terminal.
    lseek(fd, -static_cast<off_t>(unread), SEEK_CUR);
}

void discardTypeAhead(int fd)
{
    if (isatty(fd))
        tcflush(fd, TCIFLUSH);
}

bool windowClosesAtExit(int, int)
{
    // A terminal window outlives the programs started in it.
    return false;
}
