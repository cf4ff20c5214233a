// The console: the only code that touches the terminal, the standard streams
// and the process's file descriptors. Everything else talks to a Console.
#ifndef ENCIRCLE_CONSOLE_H
#define ENCIRCLE_CONSOLE_H

#include <cstddef>
#include <cstdio>

// Input is read in blocks of this size; a line may be any number of blocks long.
constexpr std::size_t kInputBlockSize = 16384;

struct Console {
    int inputFd;
    char input[kInputBlockSize];
    std::size_t inputStart;  // the next byte not yet handed out
    std::size_t inputEnd;    // the end of the bytes read so far
    bool inputEnded;         // the end of input (or a read error) has been met
    int inputError;          // errno of a failed read, or 0
    bool midLine;            // part of the current line has been handed out
    std::FILE *output;
    std::FILE *errors;
};

// One piece of an input line, without its line end. The text stays valid
// until the next read from the console.
struct LinePiece {
    const char *text;
    std::size_t length;
    bool last;  // the line ends with this piece
};

// Sets the console up to read inputFd and write output; errors go to errors.
void openConsole(Console &console, int inputFd, std::FILE *output, std::FILE *errors);

// Clears the screen, but only when the output is a terminal that can do it.
void clearScreen(Console &console);

// Writes text as it is, and text followed by a line end.
void writeText(Console &console, const char *text);
void writeLine(Console &console, const char *text);

// Hands out the next piece of the current line. A line feed ends a line and a
// carriage return directly before it is dropped; a last line without a line
// feed is still a line. Returns false, and no piece, only when input ends
// before the first byte of a line. Output is flushed before any wait for input.
bool readLinePiece(Console &console, LinePiece &piece);

// Takes one character of input and discards it; returns at once when input
// has ended.
void skipCharacter(Console &console);

// True once a read from the input has failed.
bool inputFailed(const Console &console);

// Writes out what is held, closes the output and reports on the error stream
// a failed read or write. Returns true when both went well.
bool finishConsole(Console &console);

#endif
