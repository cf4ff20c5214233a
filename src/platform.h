// What the console needs of the operating system, and nothing more. Each
// system has one small file that provides it: platform_posix.cpp,
// platform_win32.cpp, platform_dos.cpp and, in a browser, platform_web.cpp.
// Descriptors are the C runtime's file descriptors on each system that has
// one, DOS's handles on DOS, and the page's own numbers in a browser.
#ifndef ENCIRCLE_PLATFORM_H
#define ENCIRCLE_PLATFORM_H

#include <cstddef>

// What each '\n' of the program's text is written as.
extern const char kLineEnd[];

// A byte that, as the first of a line, ends the input as the end of a file
// does; -1 where there is none.
extern const int kEndOfInputByte;

struct StandardStreams {
    int input;
    int output;
    int errors;
};

// Sets the process up as the program needs it before its first read or
// write, and gives its standard streams, which pass bytes through as they
// are: the program keeps its own rules for line ends. On DOS this is where
// Ctrl-C is caught; the program needs no coprocessor there.
StandardStreams setUpSystem();

// Reads at most size bytes, waiting until some are there even on a descriptor
// that was left nonblocking. Returns the count, 0 at the end of input, or -1
// with the system's reason in error.
long readBytes(int fd, char *buffer, std::size_t size, int &error);

// Writes all size bytes, waiting as long as the descriptor needs. False, with
// the system's reason in error, when they cannot all be written.
bool writeBytes(int fd, const char *bytes, std::size_t size, int &error);

// Closes the output; false, with the reason, when that reports a failed write.
bool closeOutput(int fd, int &error);

// The system's reason for an error, in words, in the characters of the
// stream fd that it is written to.
const char *errorText(int error, int fd);

// True when fd is a screen that a person reads and that can be cleared: a
// terminal that names a kind that clears (TERM), a console.
bool screenCanBeCleared(int fd);

// Erases that screen and puts the cursor at its top left corner.
void eraseScreen(int fd);

// True when input read past what the program uses can be given back (a file):
// reading ahead there takes nothing from whoever reads it next, and costs no
// wait. A pipe, a terminal or a console gives back nothing.
bool canGiveBackInput(int fd);

// Moves a seekable input back by unread bytes, so that whoever reads it next
// starts just after the last byte the program used. Pipes and terminals
// cannot be moved back and are left as they are.
void giveBackInput(int fd, std::size_t unread);

// At a terminal, drops what was typed ahead and not yet read.
void discardTypeAhead(int fd);

// True when the input and the output are both a console window that was
// opened for this run alone and closes when it ends.
bool windowClosesAtExit(int inputFd, int outputFd);

#endif
