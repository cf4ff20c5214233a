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

void pause(int milliseconds)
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

// The program with its output on /dev/full, where every write fails for want
// of space.
RunResult runOnAFullDisk(int input)
{
    int full = openOrFail("/dev/full", O_WRONLY);
    RunResult run = runProgramOn(input, {}, full);
    close(full);
    return run;
}

const char kNoSpace[] = "encircle: write error: No space left on device\n";

TEST(FailedWrite, GivesTheReasonAndReadsNothingMore)
{
    // The first prompt is written before the first read, which therefore
    // never happens: all of the input is still there afterwards.
    int input = memoryInput("100\n200\n\n");
    RunResult run = runOnAFullDisk(input);
    EXPECT_EQ(run.errors, kNoSpace);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readAll(input), "100\n200\n\n");
    close(input);
}

TEST(FailedWrite, IsReportedAloneWhenTheInputCouldNotHaveBeenRead)
{
    int folder = openOrFail("/", O_RDONLY | O_DIRECTORY);
    RunResult run = runOnAFullDisk(folder);
    close(folder);
    EXPECT_EQ(run.errors, kNoSpace);
    EXPECT_EQ(run.status, 1);
}

TEST(FailedWrite, AfterTheLimitIsReported)
{
    int input = memoryInput(stationLines(51));
    RunResult run = runOnAFullDisk(input);
    close(input);
    EXPECT_EQ(run.errors, kNoSpace);
    EXPECT_EQ(run.status, 1);
}

TEST(FailedWrite, ToAClosedPipeIsABrokenPipe)
{
    int ends[2];
    openPipe(ends);
    close(ends[0]);
    int input = memoryInput("100\n200\n\n");
    // With SIGPIPE ignored, as some callers leave it, the write itself fails.
    RunResult run = runProgramPrepared(input, ends[1], [] { signal(SIGPIPE, SIG_IGN); });
    close(ends[1]);
    close(input);
    EXPECT_EQ(run.errors, "encircle: write error: Broken pipe\n");
    EXPECT_EQ(run.status, 1);
}

// A file that may grow only so far stands for a nearly full disk: what is
// written is the dialogue's start, with no gap and no result line after it.
TEST(FailedWrite, LeavesOnlyTheStartOfTheDialogueOnANearlyFullDisk)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    int input = memoryInput("100\n200\n300\n400\n\n");
    RunResult run = runProgramPrepared(input, fileno(file), [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        // In a coverage build the limit stops the program's counts from being
        // written whole: they go to a scratch folder of their own, not over
        // the counts of every other run, and the complaint to a file beside.
        setenv("GCOV_PREFIX", "nearly-full-disk-counts", 1);
        setenv("GCOV_ERROR_FILE", "nearly-full-disk-counts.log", 1);
    });
    close(input);
    int output = dup(fileno(file));
    std::fclose(file);
    lseek(output, 0, SEEK_SET);
    std::string written = readAll(output);
    close(output);
    EXPECT_EQ(written, (promptsFor(2) + resultLine(200, 300, "19.569658")).substr(0, 40));
    EXPECT_EQ(run.errors, std::string("encircle: write error: ") + std::strerror(EFBIG) + "\n");
    EXPECT_EQ(run.status, 1);
}

TEST(FailedRead, GivesNoResult)
{
    // Reading a folder fails; the stations are not known, so there is no result.
    int folder = openOrFail("/", O_RDONLY | O_DIRECTORY);
    RunResult run = runProgramOn(folder);
    close(folder);
    EXPECT_EQ(run.output, promptsFor(0));
    EXPECT_EQ(run.errors, "encircle: read error: Is a directory\n");
    EXPECT_EQ(run.status, 1);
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
        pause(300);
        linger reset = {1, 0};  // closing now sends a reset
        setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(peer);
    });
    RunResult run = runProgramOn(program);
    resetter.join();
    close(program);
    EXPECT_EQ(run.output, promptsFor(0));
    EXPECT_EQ(run.errors, "encircle: read error: Connection reset by peer\n");
    EXPECT_EQ(run.status, 1);
}

TEST(Nonblocking, InputThatComesSlowlyIsWaitedFor)
{
    int ends[2];
    openPipe(ends, true);
    std::thread typist([writer = ends[1]] {
        for (const char *entry : {"100\n", "200\n", "\n"}) {
            pause(100);
            ASSERT_GT(write(writer, entry, std::char_traits<char>::length(entry)), 0);
        }
        close(writer);
    });
    RunResult run = runProgramOn(ends[0]);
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
        pause(300);
        fcntl(from, F_SETFL, 0);
        char block[4096];
        ssize_t n;
        while ((n = read(from, block, sizeof block)) > 0)
            drained.append(block, static_cast<std::size_t>(n));
    });
    int input = memoryInput(stationLines(40) + "\n");
    RunResult run = runProgramOn(input, {}, ends[1]);
    close(ends[1]);
    reader.join();
    close(ends[0]);
    close(input);
    EXPECT_EQ(drained, filler + promptsFor(40) + resultLine(100, 200, "0.000000"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

}  // namespace
