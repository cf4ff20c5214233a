// The built program, run as a user runs it, where its arguments, a full disk
// or an unreadable input come in. The dialogue itself is tabled in
// dialogue_test.cpp and run against this program there too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "station_entry.h"
#include "test_support.h"

namespace {

TEST(Program, IgnoresItsArguments)
{
    RunResult run = runProgram("100\n200\n\n", {"--help", "-x"});
    EXPECT_EQ(run.output, promptsFor(1) + resultLine(100, 200, "0.000000"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Program, RefusesAFiftyFirstStationWithMoreInputWaiting)
{
    RunResult run = runProgram(stationLines(51) + "more\n300\n400\n\n");
    EXPECT_EQ(run.output, overLimitDialogue());
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 1);
}

TEST(Program, ReadsALineOfAFewThousandCharacters)
{
    RunResult run = runProgram(std::string(4000, ' ') + "12" + std::string(4000, 'z') + "\n34\n\n");
    EXPECT_EQ(run.output, promptsFor(1) + resultLine(12, 34, "0.000000"));
    EXPECT_EQ(run.status, 0);
}

TEST(Program, ReportsAFailedWrite)
{
    RunResult run = runProgram("100\n200\n\n", {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors.rfind("encircle: write error: ", 0), 0u) << run.errors;
    EXPECT_EQ(run.errors.back(), '\n');
}

TEST(Program, ReportsAFailedWriteAfterTheLimit)
{
    RunResult run = runProgram(stationLines(51), {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors.rfind("encircle: write error: ", 0), 0u) << run.errors;
}

TEST(Program, ReportsAFailedReadAndGivesNoResult)
{
    // Reading a folder fails; the stations are not known, so there is no result.
    int folder = open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    RunResult run = runProgramOn(folder, {}, nullptr);
    close(folder);
    EXPECT_EQ(run.output, promptsFor(0));
    EXPECT_EQ(run.errors.rfind("encircle: read error: ", 0), 0u) << run.errors;
    EXPECT_EQ(run.status, 1);
}

}  // namespace
