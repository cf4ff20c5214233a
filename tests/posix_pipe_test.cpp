// Pipes as drivers leave them, on POSIX: descriptors left nonblocking.
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "test_support.h"

namespace {

TEST(Nonblocking, InputThatComesSlowlyIsWaitedFor)
{
    int ends[2];
    // Both tests ask for nonblocking ends, so a read of an empty pipe that still has a writer
    // fails with EAGAIN. The typist's pauses make that likely before each entry, and a program
    // that took it for the end of input or an error would miss the expected result.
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
    // One byte at a time leaves no room at all once write fails; filler records what the reader
    // must see before the program's text.
    while (write(ends[1], "f", 1) == 1)
        filler += 'f';
    std::string drained;
    std::thread reader([&drained, from = ends[0]] {
        sleepFor(300);
        // Makes the reader's end blocking again, or the first empty moment would end the loop
        // below.
        fcntl(from, F_SETFL, 0);
        char block[4096];
        ssize_t n;
        while ((n = read(from, block, sizeof block)) > 0)
            drained.append(block, static_cast<std::size_t>(n));
    });
    ProgramRun how(stationLines(40) + "\n");
    how.outputFd = ends[1];
    RunResult run = runProgram(how);
    // The reader gets end of file only when no write end is open, so this copy must go before the
    // join.
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_EQ(drained, filler + promptsFor(40) + resultLine(100, 200, "0.000000"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

}  // namespace
