// Helpers shared by the tests: input held in memory as a file descriptor, the
// dialogue's expected text, and runs of the program in this process or as the
// built binary.
#ifndef ENCIRCLE_TEST_SUPPORT_H
#define ENCIRCLE_TEST_SUPPORT_H

#include <string>
#include <vector>

struct RunResult {
    std::string output;
    std::string errors;
    int status;  // the exit status, or 128 plus the signal that ended it
};

// A file descriptor that reads the given bytes and then reports end of input.
int memoryInput(const std::string &bytes);

// What a file descriptor still has to read.
std::string readAll(int fd);

// The prompts written for the given number of completed stations and the
// north prompt that follows them.
std::string promptsFor(int stations);

// Everything written when a 51st station is completed: the prompts for 50
// stations and the 51st, then the over-the-limit message.
std::string overLimitDialogue();

// The result line for the given values, the radius as printed.
std::string resultLine(unsigned north, unsigned east, const char *radius);

// n stations, each entered as "north\neast\n", with the given values.
std::string stationLines(int n, unsigned north = 100, unsigned east = 200);

// The whole program in this process, reading input and writing to memory.
RunResult runInProcess(const std::string &input);

// The built program, with input as its standard input. Its standard output
// goes to stdoutPath where one is given.
RunResult runProgram(const std::string &input, const std::vector<std::string> &arguments = {},
                     const char *stdoutPath = nullptr);

// The built program with an open file descriptor as standard input.
RunResult runProgramOn(int inputFd, const std::vector<std::string> &arguments, const char *stdoutPath);

#endif
