// Where the program's input or output fails or would block, on POSIX: a full
// disk, a file that may grow no more, a closed pipe, an unreadable input, a
// connection reset inside a line, and descriptors left nonblocking.
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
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

#include "test_support.h"

namespace {

void sleepFor(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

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

// Where the output goes: a full disk (/dev/full), a pipe whose reader has
// gone (with SIGPIPE ignored, as some callers leave it, so that the write
// itself fails), or a file that may grow only 40 bytes, standing for a
// nearly full disk.
enum class Output { fullDisk, closedPipe, nearlyFullDisk };

struct FailedWriteCase : TableRow {
    std::string input;
    bool unreadable;  // the input is a folder, which cannot be read
    Output output;
    int error;
    std::string written;  // what a nearly full disk holds afterwards
};

using FailedWrite = testing::TestWithParam<FailedWriteCase>;

TEST_P(FailedWrite, IsReportedWithTheSystemsReason)
{
    const FailedWriteCase &c = GetParam();
    ProgramRun how = readingFrom(c.unreadable ? openOrFail("/", O_RDONLY | O_DIRECTORY) : scratchInput(c.input));
    std::FILE *file = nullptr;
    int ends[2] = {-1, -1};
    switch (c.output) {
    case Output::fullDisk:
        how.outputFd = openOrFail("/dev/full", O_WRONLY);
        break;
    case Output::closedPipe:
        openPipe(ends);
        close(ends[0]);
        how.outputFd = ends[1];
        how.prepare = [] { signal(SIGPIPE, SIG_IGN); };
        break;
    case Output::nearlyFullDisk:
        file = scratchFile();
        how.outputFd = fileno(file);
        how.prepare = [] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {40, 40};
            setrlimit(RLIMIT_FSIZE, &limit);
            // In a coverage build the limit stops the program's counts from
            // being written whole: they go to a scratch folder of their own,
            // not over the counts of every other run, and the complaint about
            // them to a file beside it.
            setenv("GCOV_PREFIX", "nearly-full-disk-counts", 1);
            setenv("GCOV_ERROR_FILE", "nearly-full-disk-counts.log", 1);
        };
        break;
    }
    RunResult run = runProgram(how);
    expectReported(run, "write error", c.error);
    if (file != nullptr) {
        // The start of the dialogue, with no gap and no result line after it.
        EXPECT_EQ(contentsOf(file), c.written);
        std::fclose(file);
    } else {
        // The first prompt is written before the first read, which therefore
        // never happens: all of the input is still there afterwards.
        if (!c.unreadable) {
            EXPECT_EQ(readRest(how.inputFd), c.input);
        }
        close(how.outputFd);
    }
    close(how.inputFd);
}

const FailedWriteCase kFailedWriteCases[] = {
    {"OnAFullDiskReadsNothingMore", "100\n200\n\n", false, Output::fullDisk, ENOSPC, ""},
    {"OnAFullDiskIsReportedAloneWhenTheInputCouldNotHaveBeenRead", "", true, Output::fullDisk, ENOSPC, ""},
    {"OnAFullDiskAfterTheLimit", stationLines(51), false, Output::fullDisk, ENOSPC, ""},
    {"ToAClosedPipeIsABrokenPipe", "100\n200\n\n", false, Output::closedPipe, EPIPE, ""},
    {"OnANearlyFullDiskLeavesOnlyTheStartOfTheDialogue", "100\n200\n300\n400\n\n", false, Output::nearlyFullDisk, EFBIG,
     (promptsFor(2) + resultLine(200, 300, "19.569658")).substr(0, 40)},
};

ENCIRCLE_TABLE(FailedWrite, kFailedWriteCases);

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

TEST(Nonblocking, InputThatComesSlowlyIsWaitedFor)
{
    int ends[2];
    openPipe(ends, true);
    std::thread typist([writer = ends[1]] {
        for (const char *entry : {"100\n", "200\n", "\n"}) {
            sleepFor(100);
            ASSERT_GT(write(writer, entry, std::char_traits<char>::length(entry)), 0);
        }
        close(writer);
    });
    RunResult run = runProgram(readingFrom(ends[0]));
    typist.join();
    close(ends[0]);
    EXPECT_EQ(run.output, promptsFor(1) + resultLine(100, 200, "0.000000"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Nonblocking, OutputToAFullPipeLosesNothing)
{
    int ends[2];
    openPipe(ends, true);
#ifdef F_SETPIPE_SZ
    fcntl(ends[1], F_SETPIPE_SZ, 4096);  // Linux: a small pipe fills sooner
#endif
    // Fill the pipe, so that the program's first write would block.
    std::string filler;
    while (write(ends[1], "f", 1) == 1)
        filler += 'f';
    std::string drained;
    std::thread reader([&drained, from = ends[0]] {
        sleepFor(300);
        fcntl(from, F_SETFL, 0);
        char block[4096];
        ssize_t n;
        while ((n = read(from, block, sizeof block)) > 0)
            drained.append(block, static_cast<std::size_t>(n));
    });
    ProgramRun how(stationLines(40) + "\n");
    how.outputFd = ends[1];
    RunResult run = runProgram(how);
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_EQ(drained, filler + promptsFor(40) + resultLine(100, 200, "0.000000"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

// Over the limit on a pipe the key is its first byte: a lone carriage return
// ends the run at once, with no wait to see whether a line feed follows, and
// what the writer sends later stays for the next reader. A program that read
// again to look would hang here until the runner ends it.
TEST(PipedInput, ALoneCarriageReturnAfterTheLimitEndsTheRunAtOnce)
{
    int ends[2];
    openPipe(ends);
    std::string input = stationLines(51) + "\r";
    ASSERT_EQ(write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    RunResult run = runProgram(readingFrom(ends[0]));
    ASSERT_EQ(write(ends[1], "NEXT\n", 5), 5);
    close(ends[1]);
    std::string rest = readRest(ends[0]);
    close(ends[0]);
    EXPECT_EQ(run.output, overLimitDialogue());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(rest, "NEXT\n");
}

}  // namespace
