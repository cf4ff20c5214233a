// Where the program's input or output fails, on POSIX: a full disk, a file
// that may grow no more, a closed pipe, an unreadable input, a connection
// reset inside a line.
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "console.h"
#include "test_support.h"

namespace {

int openOrFail(const char *path, int flags)
{
    int fd = open(path, flags | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(std::string("cannot open ") + path);
    return fd;
}

// The reason is the system's own words for the error that happened, after
// the program's name and what failed; the run ends with status 1.
void expectReported(const RunResult &run, const char *what, int error)
{
    EXPECT_EQ(run.errors, std::string("encircle: ") + what + ": " + std::strerror(error) + "\n");
    EXPECT_EQ(run.status, 1);
}

// An output that refuses every byte: a full disk (/dev/full), or a pipe whose
// reader has gone (with SIGPIPE ignored, as some callers leave it, so that
// the write itself fails).
int fullDisk(ProgramRun &)
{
    return openOrFail("/dev/full", O_WRONLY);
}

int pipeWithNoReader(ProgramRun &how)
{
    int ends[2] = {-1, -1};
    openPipe(ends);
    close(ends[0]);
    how.prepare = [] { signal(SIGPIPE, SIG_IGN); };
    return ends[1];
}

struct FailedWriteCase : TableRow {
    std::string input;
    int (*openOutput)(ProgramRun &how);
    int error;
};

using FailedWrite = testing::TestWithParam<FailedWriteCase>;

// The first prompt is written before the first read, which therefore never
// happens: all of the input is still there afterwards.
TEST_P(FailedWrite, IsReportedWithTheSystemsReasonAndReadsNothing)
{
    const FailedWriteCase &c = GetParam();
    ProgramRun how = readingFrom(scratchInput(c.input));
    how.outputFd = c.openOutput(how);
    RunResult run = runProgram(how);
    expectReported(run, "write error", c.error);
    EXPECT_EQ(readRest(how.inputFd), c.input);
    close(how.outputFd);
    close(how.inputFd);
}

const FailedWriteCase kFailedWriteCases[] = {
    {"OnAFullDisk", "100\n200\n\n", fullDisk, ENOSPC},
    {"OnAFullDiskBeforeFiftyOneStations", stationLines(51), fullDisk, ENOSPC},
    {"ToAClosedPipeIsABrokenPipe", "100\n200\n\n", pipeWithNoReader, EPIPE},
};

ENCIRCLE_TABLE(FailedWrite, kFailedWriteCases);

// A failed read is not reported over a failed write: the write failed first.
TEST(FailedWrite, OnAFullDiskIsReportedAloneWhenTheInputCouldNotHaveBeenRead)
{
    ProgramRun how = readingFrom(openOrFail("/", O_RDONLY | O_DIRECTORY));
    how.outputFd = fullDisk(how);
    RunResult run = runProgram(how);
    expectReported(run, "write error", ENOSPC);
    close(how.outputFd);
    close(how.inputFd);
}

// A file that may grow only so far, standing for a disk that fills during the
// run: what fitted is there, with no gap and nothing after it.
struct NearlyFullDiskCase : TableRow {
    std::string input;
    std::string fits;  // what the disk has room for, and holds afterwards
};

using NearlyFullDisk = testing::TestWithParam<NearlyFullDiskCase>;

TEST_P(NearlyFullDisk, KeepsWhatFittedAndReportsTheRest)
{
    const NearlyFullDiskCase &c = GetParam();
    ProgramRun how = readingFrom(scratchInput(c.input));
    std::FILE *file = scratchFile();
    how.outputFd = fileno(file);
    // The child the program runs in reads it after the fork.
    static rlim_t room;
    room = c.fits.size();
    how.prepare = [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {room, room};
        setrlimit(RLIMIT_FSIZE, &limit);
        // In a coverage build the limit stops the program's counts from
        // being written whole: they go to a scratch folder of their own,
        // not over the counts of every other run, and the complaint about
        // them to a file beside it.
        setenv("GCOV_PREFIX", "nearly-full-disk-counts", 1);
        setenv("GCOV_ERROR_FILE", "nearly-full-disk-counts.log", 1);
    };
    RunResult run = runProgram(how);
    expectReported(run, "write error", EFBIG);
    EXPECT_EQ(contentsOf(file), c.fits);
    std::fclose(file);
    close(how.inputFd);
}

const NearlyFullDiskCase kNearlyFullDiskCases[] = {
    {"InTheDialogue", "100\n200\n300\n400\n\n", (promptsFor(2) + resultLine(200, 300, "19.569658")).substr(0, 40)},
    // The disk has room for the whole dialogue up to the 51st station's east
    // prompt: the limit is reached, and its message is what fails.
    {"AtTheLimitsMessage", stationLines(51), promptsFor(50) + eastPrompt()},
};

ENCIRCLE_TABLE(NearlyFullDisk, kNearlyFullDiskCases);

// On a full disk the console stops at its first failed write: a text too
// long for its block, sent alone or after what it holds, and whatever is
// written after it, go nowhere (a held window's request too), and the
// failure is the one reported.
TEST(FailedWrite, WritesNothingMoreAfterTheFirst)
{
    std::string longText(kOutputBlockSize + 1, 'a');
    for (bool holdingSome : {false, true}) {
        static Console console;
        std::FILE *errors = scratchFile();
        openConsole(console, -1, openOrFail("/dev/full", O_WRONLY), fileno(errors));
        if (holdingSome)
            writeLine(console, "held");
        writeText(console, longText.c_str());
        EXPECT_TRUE(consoleFailed(console));
        writeText(console, "text");
        writeLine(console, "line");
        waitForEnterAfter(console, "request");
        EXPECT_FALSE(finishConsole(console));
        EXPECT_EQ(contentsOf(errors), std::string("encircle: write error: ") + std::strerror(ENOSPC) + "\n");
        std::fclose(errors);
    }
}

// A held window's request that cannot be written ends the wait before it
// begins: nothing is read, and the run's outcome is not changed.
TEST(FailedWrite, OfAHeldWindowsRequestEndsTheWait)
{
    static Console console;
    int input = scratchInput("\n");
    openConsole(console, input, openOrFail("/dev/full", O_WRONLY), 2);
    waitForEnterAfter(console, "request");
    EXPECT_FALSE(consoleFailed(console));
    EXPECT_EQ(readRest(input), "\n");
    close(input);
    EXPECT_TRUE(finishConsole(console));
}

TEST(FailedRead, GivesNoResult)
{
    // Reading a folder fails; the stations are not known, so there is no result.
    int folder = openOrFail("/", O_RDONLY | O_DIRECTORY);
    RunResult run = runProgram(readingFrom(folder));
    close(folder);
    EXPECT_EQ(run.output, promptsFor(0));
    expectReported(run, "read error", EISDIR);
}

// A connection whose peer resets it half way through a north entry: the run
// ends there, with no east prompt.
TEST(FailedRead, InsideALineWritesNoFurtherPrompt)
{
    int listener = closedOnExec(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    int program = closedOnExec(socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_EQ(connect(program, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    int peer = closedOnExec(accept(listener, nullptr, nullptr));
    close(listener);

    std::thread resetter([peer] {
        ASSERT_EQ(write(peer, "123", 3), 3);
        sleepFor(300);
        linger reset = {1, 0};  // closing now sends a reset
        setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(peer);
    });
    RunResult run = runProgram(readingFrom(program));
    resetter.join();
    close(program);
    EXPECT_EQ(run.output, promptsFor(0));
    expectReported(run, "read error", ECONNRESET);
}

}  // namespace
