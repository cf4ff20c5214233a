#include "console.h"

#include <cstdio>
#include <cstring>

#include "platform.h"

namespace {

// The program's name, which begins each failure report.
const char kProgramName[] = "encircle";

void flushOutput(Console &console)
{
    if (console.outputLength == 0 || console.writeFailed)
        return;
    if (!writeBytes(console.outputFd, console.output, console.outputLength, console.writeError))
        console.writeFailed = true;
    console.outputLength = 0;
}

void putOutput(Console &console, const char *bytes, std::size_t length)
{
    if (length > sizeof console.output - console.outputLength) {
        flushOutput(console);
        if (console.writeFailed)
            return;
        // Too long to hold at all: it goes out as it is.
        if (length > sizeof console.output) {
            if (!writeBytes(console.outputFd, bytes, length, console.writeError))
                console.writeFailed = true;
            return;
        }
    }
    std::memcpy(console.output + console.outputLength, bytes, length);
    console.outputLength += length;
}

// Moves what is left of the block to its front and reads more after it. Output
// is flushed first, so that a prompt is seen before the program waits; after a
// failed write nothing more is read.
void refillInput(Console &console)
{
    flushOutput(console);
    if (console.writeFailed)
        return;
    std::size_t kept = console.inputEnd - console.inputStart;
    std::memmove(console.input, console.input + console.inputStart, kept);
    console.inputStart = 0;
    console.inputEnd = kept;
    long count = readBytes(console.inputFd, console.input + kept, sizeof console.input - kept, console.readError);
    if (count > 0) {
        console.inputEnd = kept + static_cast<std::size_t>(count);
        return;
    }
    console.readFailed = count < 0;
    console.inputEnded = true;
}

void writeReport(Console &console, const char *what, const char *reason)
{
    char message[768];
    int length = std::snprintf(message, sizeof message, "%s: %s: %s%s", kProgramName, what, reason, kLineEnd);
    if (length < 0)
        return;
    std::size_t size =
        static_cast<std::size_t>(length) < sizeof message ? static_cast<std::size_t>(length) : sizeof message - 1;
    int ignored = 0;
    writeBytes(console.errorsFd, message, size, ignored);
}

void reportFailure(Console &console, const char *what, int error)
{
    writeReport(console, what, errorText(error, console.errorsFd));
}

enum class MarkMatch { whole, begun, none };

// How the bytes at the start of the input stand to a byte-order mark: all
// of it is there, they are its beginning so far, or they are not it.
MarkMatch matchMark(const Console &console, const char *mark, std::size_t length)
{
    std::size_t available = console.inputEnd - console.inputStart;
    std::size_t compared = available < length ? available : length;
    if (std::memcmp(console.input + console.inputStart, mark, compared) != 0)
        return MarkMatch::none;
    return compared == length ? MarkMatch::whole : MarkMatch::begun;
}

// A byte-order mark at the very start of the input. UTF-8's, which Windows
// editors write, is skipped. UTF-16's means text whose every other byte is
// 0, in which every value would read as 0: the input is refused rather than
// give a wrong result. A mark split over reads is waited for.
void checkByteOrderMark(Console &console)
{
    console.startChecked = true;
    for (;;) {
        MarkMatch utf8 = matchMark(console, "\xef\xbb\xbf", 3);
        MarkMatch utf16[] = {matchMark(console, "\xff\xfe", 2), matchMark(console, "\xfe\xff", 2)};
        if (utf8 == MarkMatch::whole) {
            console.inputStart += 3;
            return;
        }
        if (utf16[0] == MarkMatch::whole || utf16[1] == MarkMatch::whole) {
            console.inputIsUtf16 = true;
            return;
        }
        bool begun = utf8 == MarkMatch::begun || utf16[0] == MarkMatch::begun || utf16[1] == MarkMatch::begun;
        if (!begun || console.inputEnded || consoleFailed(console))
            return;
        refillInput(console);
    }
}

// The next byte of input, read if need be; -1 at the end of input.
int nextByte(Console &console)
{
    if (console.inputStart == console.inputEnd && !console.inputEnded)
        refillInput(console);
    if (console.inputStart == console.inputEnd)
        return -1;
    return static_cast<unsigned char>(console.input[console.inputStart]);
}

}  // namespace

void openConsole(Console &console, int inputFd, int outputFd, int errorsFd)
{
    console.inputFd = inputFd;
    console.inputStart = 0;
    console.inputEnd = 0;
    console.inputEnded = false;
    console.midLine = false;
    console.readFailed = false;
    console.readError = 0;
    console.startChecked = false;
    console.inputIsUtf16 = false;
    console.outputFd = outputFd;
    console.outputLength = 0;
    console.writeFailed = false;
    console.writeError = 0;
    console.errorsFd = errorsFd;
}

void clearScreen(Console &console)
{
    // Only for a person at a screen: redirected output holds the dialogue alone.
    if (screenCanBeCleared(console.outputFd))
        eraseScreen(console.outputFd);
}

void writeText(Console &console, const char *text)
{
    if (console.writeFailed)
        return;
    const char *lineFeed;
    while ((lineFeed = std::strchr(text, '\n')) != nullptr) {
        putOutput(console, text, static_cast<std::size_t>(lineFeed - text));
        putOutput(console, kLineEnd, std::strlen(kLineEnd));
        text = lineFeed + 1;
    }
    putOutput(console, text, std::strlen(text));
}

void writeLine(Console &console, const char *text)
{
    if (console.writeFailed)
        return;
    putOutput(console, text, std::strlen(text));
    putOutput(console, kLineEnd, std::strlen(kLineEnd));
}

bool readLinePiece(Console &console, LinePiece &piece)
{
    if (!console.startChecked)
        checkByteOrderMark(console);
    for (;;) {
        if (consoleFailed(console))
            return false;
        const char *start = console.input + console.inputStart;
        std::size_t available = console.inputEnd - console.inputStart;
        if (!console.midLine && available > 0 && static_cast<unsigned char>(start[0]) == kEndOfInputByte) {
            // The rest stays unread, and is given back where it can be.
            console.inputEnded = true;
            return false;
        }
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

bool takeFinalKey(Console &console)
{
    int taken = nextByte(console);
    bool keyed = taken >= 0 && taken != kEndOfInputByte;
    // A line that begins with the end-of-input byte ends the input here too:
    // it stays for the next reader.
    if (keyed) {
        ++console.inputStart;
        // The Enter of a CR LF file is one key, as it is at a DOS console:
        // the next reader starts at the next line, not at a lone line feed.
        // The key is its first byte all the same: the line feed is looked
        // for only where that costs no wait and takes nothing from the next
        // reader, in the bytes read already or in a file that gives back
        // what it was not asked for. A pipe or a terminal is not read again.
        bool lookAhead = console.inputStart < console.inputEnd || canGiveBackInput(console.inputFd);
        if (taken == '\r' && lookAhead && nextByte(console) == '\n')
            ++console.inputStart;
    }
    discardTypeAhead(console.inputFd);
    return keyed;
}

void waitForEnterAfter(Console &console, const char *request)
{
    flushOutput(console);
    if (console.writeFailed)
        return;
    int ignored = 0;
    if (!writeBytes(console.outputFd, request, std::strlen(request), ignored) ||
        !writeBytes(console.outputFd, kLineEnd, std::strlen(kLineEnd), ignored))
        return;
    // Only an Enter pressed after the request closes the window, not one typed
    // or pasted ahead of it. The input is a console: nothing is given back.
    console.inputStart = console.inputEnd;
    discardTypeAhead(console.inputFd);
    char typed[256];
    long count;
    while ((count = readBytes(console.inputFd, typed, sizeof typed, ignored)) > 0 &&
           std::memchr(typed, '\n', static_cast<std::size_t>(count)) == nullptr) {
    }
}

bool consoleFailed(const Console &console)
{
    return console.readFailed || console.writeFailed || console.inputIsUtf16;
}

bool finishConsole(Console &console)
{
    flushOutput(console);
    // Closing is the last chance to hear of a failed write (on a network file
    // system, say); after a failed write the first reason is the one reported.
    int closeError = 0;
    if (!closeOutput(console.outputFd, closeError) && !console.writeFailed) {
        console.writeFailed = true;
        console.writeError = closeError;
    }
    if (!console.readFailed && console.inputEnd > console.inputStart)
        giveBackInput(console.inputFd, console.inputEnd - console.inputStart);
    if (console.readFailed)
        reportFailure(console, "read error", console.readError);
    if (console.inputIsUtf16)
        writeReport(console, "the input is UTF-16 text", "save it as ASCII or UTF-8");
    if (console.writeFailed)
        reportFailure(console, "write error", console.writeError);
    return !consoleFailed(console);
}
