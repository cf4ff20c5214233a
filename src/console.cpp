#include "console.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Home the cursor, then erase the whole screen.
const char kClearScreen[] = "\033[H\033[2J";

// Moves what is left of the block to its front and reads more after it. Output
// is flushed first, so that a prompt is seen before the program waits.
void refillInput(Console &console)
{
    std::size_t kept = console.inputEnd - console.inputStart;
    std::memmove(console.input, console.input + console.inputStart, kept);
    console.inputStart = 0;
    console.inputEnd = kept;
    std::fflush(console.output);
    for (;;) {
        ssize_t count = read(console.inputFd, console.input + kept, sizeof console.input - kept);
        if (count > 0) {
            console.inputEnd = kept + static_cast<std::size_t>(count);
            return;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            console.inputError = errno;
        console.inputEnded = true;
        return;
    }
}

void report(Console &console, const char *what, int error)
{
    std::fprintf(console.errors, "encircle: %s: %s\n", what, std::strerror(error));
}

}  // namespace

void openConsole(Console &console, int inputFd, std::FILE *output, std::FILE *errors)
{
    console.inputFd = inputFd;
    console.inputStart = 0;
    console.inputEnd = 0;
    console.inputEnded = false;
    console.inputError = 0;
    console.midLine = false;
    console.output = output;
    console.errors = errors;
}

void clearScreen(Console &console)
{
    // Only for a person at a screen: redirected output holds the dialogue alone.
    const char *term = std::getenv("TERM");
    if (term == nullptr || std::strcmp(term, "dumb") == 0)
        return;
    int fd = fileno(console.output);
    if (fd >= 0 && isatty(fd))
        writeText(console, kClearScreen);
}

void writeText(Console &console, const char *text)
{
    std::fputs(text, console.output);
}

void writeLine(Console &console, const char *text)
{
    std::fputs(text, console.output);
    std::fputc('\n', console.output);
}

bool readLinePiece(Console &console, LinePiece &piece)
{
    for (;;) {
        const char *start = console.input + console.inputStart;
        std::size_t available = console.inputEnd - console.inputStart;
        const void *lineFeed = std::memchr(start, '\n', available);
        if (lineFeed != nullptr) {
            std::size_t length = static_cast<std::size_t>(static_cast<const char *>(lineFeed) - start);
            console.inputStart += length + 1;
            if (length > 0 && start[length - 1] == '\r')
                --length;
            piece = {start, length, true};
            console.midLine = false;
            return true;
        }
        if (console.inputEnded) {
            if (available == 0 && !console.midLine)
                return false;
            // A carriage return held back below is, after all, an ordinary character.
            console.inputStart = console.inputEnd;
            piece = {start, available, true};
            console.midLine = false;
            return true;
        }
        // A carriage return at the end of the block is held back until the next
        // byte shows whether it ends the line.
        std::size_t length = available;
        if (length > 0 && start[length - 1] == '\r')
            --length;
        if (length > 0) {
            console.inputStart += length;
            piece = {start, length, false};
            console.midLine = true;
            return true;
        }
        refillInput(console);
    }
}

void skipCharacter(Console &console)
{
    if (console.inputStart == console.inputEnd && !console.inputEnded)
        refillInput(console);
    if (console.inputStart < console.inputEnd)
        ++console.inputStart;
}

bool inputFailed(const Console &console)
{
    return console.inputError != 0;
}

bool finishConsole(Console &console)
{
    bool sound = true;
    if (console.inputError != 0) {
        report(console, "read error", console.inputError);
        sound = false;
    }
    // fflush can succeed after an earlier write failed: the error flag and the
    // close tell the rest.
    int writeError = 0;
    if (std::fflush(console.output) != 0)
        writeError = errno;
    if (std::ferror(console.output) && writeError == 0)
        writeError = EIO;
    if (std::fclose(console.output) != 0 && writeError == 0)
        writeError = errno;
    if (writeError != 0) {
        report(console, "write error", writeError);
        sound = false;
    }
    return sound;
}
