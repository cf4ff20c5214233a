// The console's calls in a browser page. The module has no system beneath
// it: the page gives it its input a line at a time, as a terminal does,
// and takes what it writes, through two functions it imports. The page runs
// the whole program again over every line typed so far, which takes well
// under a millisecond, so no read ever has to wait: a read that finds no
// line left is where the user is, and the dialogue says what it waits for
// there (main_web.cpp).
#include "platform.h"

// The page keeps the lines that were typed; a read is given the next one,
// at most size bytes of it, and 0 once they are all read.
extern "C" {
__attribute__((import_module("page"), import_name("read"))) unsigned long pageRead(char *buffer, unsigned long size);
__attribute__((import_module("page"), import_name("write"))) void pageWrite(int fd, const char *bytes,
                                                                            unsigned long size);
}

const char kLineEnd[] = "\n";
const int kEndOfInputByte = -1;

StandardStreams setUpSystem()
{
    return {0, 1, 2};
}

long readBytes(int, char *buffer, std::size_t size, int &)
{
    return static_cast<long>(pageRead(buffer, size));
}

bool writeBytes(int fd, const char *bytes, std::size_t size, int &)
{
    pageWrite(fd, bytes, size);
    return true;
}

bool closeOutput(int, int &)
{
    return true;
}

const char *errorText(int, int)
{
    // Neither a read nor a write of the page fails.
    return "failed";
}

bool screenCanBeCleared(int)
{
    // Each run begins on a fresh screen of the page's own.
    return false;
}

void eraseScreen(int) {}

bool canGiveBackInput(int)
{
    // Like a terminal: a read is given one line, and none is given back.
    return false;
}

void giveBackInput(int, std::size_t) {}

void discardTypeAhead(int)
{
    // The run ends at the key after the limit; the page drops the rest.
}

bool windowClosesAtExit(int, int)
{
    return false;
}
