#include "console.h"
#include "encircle.h"
#include "platform.h"

int main()
{
    // Static, not on the stack: it holds a whole input block.
    static Console console;
    StandardStreams streams = setUpSystem();
    openConsole(console, streams.input, streams.output, streams.errors);
    return runEncircle(console);
}
