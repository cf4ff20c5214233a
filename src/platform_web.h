// What the web's entry routine learns of the page's input from its reads.
#ifndef ENCIRCLE_PLATFORM_WEB_H
#define ENCIRCLE_PLATFORM_WEB_H

struct PageInput {
    long lines;   // the whole lines handed to the program
    bool ranOut;  // a read found no line left: the program waits there
};

// Starts counting afresh, for a new run. Where the input ends (a file the
// page was given), a read that finds nothing left is its end, not the user.
void startPageInput(bool inputEnds);

const PageInput &readOfPageInput();

#endif
