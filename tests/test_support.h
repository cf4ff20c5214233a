// Helpers shared by the tests: scratch files, the dialogue's expected text
// (expected_text.h), tables of cases, and runs of the program in this
// process or as the built binary.
#ifndef ENCIRCLE_TEST_SUPPORT_H
#define ENCIRCLE_TEST_SUPPORT_H

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "expected_text.h"
#ifndef _WIN32
#include <sys/types.h>
#endif

struct Console;

// A row of a table of cases. Its name names the row's test, and is what
// GoogleTest prints of the row in place of its raw bytes.
struct TableRow {
    const char *name;
};

inline std::ostream &operator<<(std::ostream &os, const TableRow &row)
{
    return os << row.name;
}

// One test of the fixture per row of the table, each named after its row.
#define ENCIRCLE_TABLE(fixture, rows)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Cases, fixture, testing::ValuesIn(rows),                                                  \
                             [](const auto &row) { return std::string(row.param.name); })

struct RunResult {
    std::string output;
    std::string errors;
    int status;  // the exit status, or 128 plus the signal that ended it
};

// A scratch file, open for reading and writing, that goes when it is closed.
std::FILE *scratchFile();

// A scratch file's whole contents, read from its start.
std::string contentsOf(std::FILE *file);

// A descriptor of a scratch file that holds the given bytes, to be read from
// its start. The file goes when the descriptor is closed.
int scratchInput(const std::string &bytes);

// What a descriptor still has to read.
std::string readRest(int fd);

// Closes a descriptor that a test opened.
void closeFd(int fd);

// Writes all of bytes to a descriptor, or throws.
void writeAll(int fd, const std::string &bytes);

// A pipe whose ends no child inherits, and nonblocking if asked (on POSIX
// alone).
void openPipe(int ends[2], bool nonblocking = false);

// The whole program in this process, reading input and writing to scratch files.
RunResult runInProcess(const std::string &input);

// What write writes to a console whose output is a scratch file, and whose
// input, if given, is one that holds input; unread, if given, gets what
// write left of that input unread.
std::string writtenBy(const std::function<void(Console &)> &write, const char *input = nullptr,
                      std::string *unread = nullptr);

// How to run the built program: what differs from one run to the next. By
// default it reads input from a scratch file, and what it writes to its
// standard output and its standard error is read back.
struct ProgramRun {
    ProgramRun(std::string bytes = "") : input(std::move(bytes)) {}
    ProgramRun(const char *bytes) : input(bytes) {}

    std::string input;
    int inputFd = -1;   // an open descriptor to read instead, left where the program stopped
    int outputFd = -1;  // where its standard output goes instead; not read back
    std::vector<std::string> arguments;
#ifndef _WIN32
    // A pseudo-terminal's other side: the program's controlling terminal.
    int terminalFd = -1;
    // Changes to its environment: "NAME=value" sets, "NAME" alone unsets.
    std::vector<std::string> environment;
    // Runs in the child just before the program starts.
    void (*prepare)() = nullptr;
#endif
};

// A run that reads the open descriptor fd.
ProgramRun readingFrom(int fd);

// Runs the built program to its end. A program that hangs is ended after
// 50 seconds: long past any run on a loaded machine, within the test's minute.
RunResult runProgram(const ProgramRun &how);

// Runs it as how says with the given standard streams, waits for its end and
// returns its exit status: the part of runProgram that each system does its
// own way.
int runToItsEnd(const ProgramRun &how, int inputFd, int outputFd, int errorsFd);

#ifndef _WIN32
// Starts the built program as how says, with the given standard streams, and
// returns at once; the caller waits for it.
pid_t startProgram(const ProgramRun &how, int inputFd, int outputFd, int errorsFd);

// The exit status that waitpid reported, or 128 plus the signal that ended it.
int exitStatusOf(int waitStatus);

// Marks a descriptor to be closed on exec, and returns it.
int closedOnExec(int fd);

// Lets a driver's other side go first, where the test is about what the
// program does while it waits.
void sleepFor(int milliseconds);
#endif

#ifdef ENCIRCLE_FAILING_CALLS_NAME
// The environment that puts the failing calls' library before the C library
// and has it make the given failures. The loader splits LD_PRELOAD at
// blanks, so the library is named alone and found through LD_LIBRARY_PATH,
// which a blank in the build's path does not split.
inline std::vector<std::string> failingCalls(const std::string &failures)
{
    return {std::string("LD_PRELOAD=") + ENCIRCLE_FAILING_CALLS_NAME,
            std::string("LD_LIBRARY_PATH=") + ENCIRCLE_FAILING_CALLS_DIR, "ENCIRCLE_FAIL=" + failures};
}
#endif

#endif
