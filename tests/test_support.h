// Helpers shared by the tests: input held in a scratch file, the dialogue's
// expected text in the system's line ends, and runs of the program in this
// process or as the built binary.
#ifndef ENCIRCLE_TEST_SUPPORT_H
#define ENCIRCLE_TEST_SUPPORT_H

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct Console;

struct RunResult {
    std::string output;
    std::string errors;
    int status;  // the exit status, or 128 plus the signal that ended it
};

// A scratch file, open for reading and writing, that goes when it is closed.
std::FILE *scratchFile();

// A scratch file's contents, read from its start.
std::string contentsOf(std::FILE *file);

// A file descriptor of a scratch file that holds the given bytes, read from
// its start. The file goes when the descriptor is closed.
int memoryInput(const std::string &bytes);

// What a file descriptor still has to read.
std::string readAll(int fd);

// Closes a descriptor that a test opened.
void closeFd(int fd);

// The text with each '\n' as the program writes it on this system.
std::string withLineEnds(const std::string &text);

// The prompts written for the given number of completed stations and the
// north prompt that follows them.
std::string promptsFor(int stations);

// Everything written when a 51st station is completed: the prompts for 50
// stations and the 51st, then the over-the-limit message.
std::string overLimitDialogue();

// The east prompt alone, as written.
std::string eastPrompt();

// The result line for the given values, the radius as printed.
std::string resultLine(unsigned north, unsigned east, const char *radius);

// n stations, each entered as "north\neast\n", with the given values.
std::string stationLines(int n, unsigned north = 100, unsigned east = 200);

// The whole program in this process, reading input and writing to scratch files.
RunResult runInProcess(const std::string &input);

// What write writes to a console whose output is a scratch file.
std::string writtenBy(const std::function<void(Console &)> &write);

// The built program, with input as its standard input.
RunResult runProgram(const std::string &input, const std::vector<std::string> &arguments = {});

// The built program with an open file descriptor as standard input. Its
// standard output goes to outputFd where one is given, and is not read back.
RunResult runProgramOn(int inputFd, const std::vector<std::string> &arguments = {}, int outputFd = -1);

#ifdef _WIN32
// As runProgramOn, with standard output on the given Windows handle when it
// is not null.
RunResult runProgramAt(int inputFd, void *output, const std::vector<std::string> &arguments = {});
#else
// As runProgramOn; prepare runs in the child just before the program starts.
RunResult runProgramPrepared(int inputFd, int outputFd, void (*prepare)());

// An empty scratch file open for reading and writing, closed on exec.
int scratchFd();

// A pipe whose ends are closed on exec, and nonblocking if asked.
void openPipe(int ends[2], bool nonblocking = false);

// Marks a descriptor to be closed on exec, and returns it.
int closedOnExec(int fd);
#endif

#endif
