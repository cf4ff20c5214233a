#include <cstdio>
#include <unistd.h>

#include "console.h"
#include "encircle.h"

int main()
{
    // Static, not on the stack: it holds a whole input block.
    static Console console;
    openConsole(console, STDIN_FILENO, stdout, stderr);
    return runEncircle(console);
}
