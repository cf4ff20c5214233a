// The dialogue's table of cases: for each input, the exact output and the
// exit status. Every build runs it: the POSIX and Windows tests in process
// and as the built program, the DOS tests in DOSBox.
#ifndef ENCIRCLE_DIALOGUE_CASES_H
#define ENCIRCLE_DIALOGUE_CASES_H

#include <string>
#include <vector>

#include "test_support.h"

struct DialogueCase : TableRow {
    std::string input;
    std::string output;
    int status;
};

const std::vector<DialogueCase> &dialogueCases();

// Inputs that put a line end, a carriage return or a digit run on the edge
// of an input block.
std::string crAtBlockEnd();
std::string crAtBlockEndBeforeDigits();
std::string lineFeedAtBlockEnd();
std::string lineFeedStartsABlock();
std::string digitsAcrossBlocks();

#endif
