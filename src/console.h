// The console: the dialogue's input and output. Lines are split and written
// here, the same on every system; the few calls into the operating system go
// through platform.h. Everything else talks to a Console.
#ifndef ENCIRCLE_CONSOLE_H
#define ENCIRCLE_CONSOLE_H

#include <cstddef>

// Input is read in blocks of this size; a line may be any number of blocks long.
constexpr std::size_t kInputBlockSize = 32768;

// Output is held until a read may wait, or until this much is held.
constexpr std::size_t kOutputBlockSize = 4096;

struct Console {
    int inputFd;
    char input[kInputBlockSize];
    std::size_t inputStart;  // the next byte not yet handed out
    std::size_t inputEnd;    // the end of the bytes read so far
    bool inputEnded;         // the end of input, or a failed read, has been met
    bool midLine;            // part of the current line has been handed out
    bool readFailed;
    int readError;      // the system's reason for the failed read
    bool startChecked;  // the start of the input was looked at for a byte-order mark
    bool inputIsUtf16;  // it began with UTF-16's, and is refused
    int outputFd;
    char output[kOutputBlockSize];
    std::size_t outputLength;
    bool writeFailed;
    int writeError;  // the system's reason for the first failed write
    int errorsFd;
};

// One piece of an input line, without its line end. The text stays valid
// until the next read from the console.
struct LinePiece {
    const char *text;
    std::size_t length;
    bool last;  // the line ends with this piece
};

// Sets the console up to read inputFd and write outputFd; failures are
// reported on errorsFd, each line begun with the program's name.
void openConsole(Console &console, int inputFd, int outputFd, int errorsFd);

// Clears the screen, but only when the output is a screen that can be cleared.
void clearScreen(Console &console);

// Writes text, in which each '\n' becomes the system's line end; and one line
// of text (holding no '\n', like every prompt) followed by the line end. After
// a failed write nothing more is written.
void writeText(Console &console, const char *text);
void writeLine(Console &console, const char *text);

// Hands out the next piece of the current line. A line feed ends a line and a
// carriage return directly before it is dropped; a last line without a line
// feed is still a line. A UTF-8 byte-order mark at the very start of the
// input is skipped; a UTF-16 one refuses the whole input, as a failed read. Returns false, and no piece, when input
// ends before the first byte of a line, and at once after a failed read or write. Output is flushed before any wait for
// input.
[[nodiscard]] bool readLinePiece(Console &console, LinePiece &piece);

// Takes one character of input and discards it (returning at once when input
// has ended), then drops what else was typed ahead at a terminal: the wait
// after the limit is the last read of a run. A CR directly followed by LF is
// one character, and a line that begins with the end-of-input byte is the end
// of input: nothing is taken. False where input had ended.
bool takeFinalKey(Console &console);

// Writes the request and a line end, and waits for an Enter typed after it:
// what was typed ahead is dropped. Neither the request nor the wait changes
// how the run ended: a failure here only ends the wait.
void waitForEnterAfter(Console &console, const char *request);

// True once a read or a write has failed, or the input was refused: the run
// is over.
bool consoleFailed(const Console &console);

// Writes out what is held and closes the output, gives back to a seekable
// input what was read but not used, and reports a failed read or write on
// the error stream. Returns true when both went well.
bool finishConsole(Console &console);

#endif
