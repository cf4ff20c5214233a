// What the web's entry routine learns of the page's input from its reads.
#ifndef ENCIRCLE_PLATFORM_WEB_H
#define ENCIRCLE_PLATFORM_WEB_H

struct PageInput {
    long lines;   // the whole lines handed to the program
    bool ranOut;  // a read found no line left: the program waits there
};

// Starts counting afresh, for a new run.
void startPageInput();

const PageInput &readOfPageInput();

#endif
