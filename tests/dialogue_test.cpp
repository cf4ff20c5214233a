// The entry dialogue: what the operator sees for each kind of entry, at the
// limit, at the end of input and where a line crosses the boundary of an input
// block (the table is in dialogue_cases.cpp). Each case runs in this process
// and again as the built program; the DOS build runs the same table.
#include <gtest/gtest.h>
#include <string>

#include "console.h"
#include "dialogue_cases.h"
#include "test_support.h"

namespace {

using Dialogue = testing::TestWithParam<DialogueCase>;

void expectTheDialogue(const DialogueCase &c, const RunResult &run)
{
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, "");
}

TEST_P(Dialogue, WritesExactlyTheDialogue)
{
    expectTheDialogue(GetParam(), runInProcess(GetParam().input));
}

TEST_P(Dialogue, TheProgramWritesExactlyTheDialogue)
{
    expectTheDialogue(GetParam(), runProgram(GetParam().input));
}

// Each fixture puts its bytes where its name says: one a byte off tests nothing.
TEST(BlockBoundaryFixtures, PutTheirBytesWhereTheyClaim)
{
    const std::size_t end = kInputBlockSize - 1;
    EXPECT_EQ(crAtBlockEnd().substr(end, 2), "\r\n");
    EXPECT_EQ(crAtBlockEndBeforeDigits().substr(end, 2), "\r5");
    EXPECT_EQ(lineFeedAtBlockEnd()[end], '\n');
    EXPECT_EQ(lineFeedStartsABlock().substr(end, 2), " \n");
    EXPECT_EQ(digitsAcrossBlocks().substr(end, 2), "91");
}

ENCIRCLE_TABLE(Dialogue, dialogueCases());

// Output is held in a block; what would overflow it sends what is held first,
// and a text longer than the block goes out on its own, in order.
TEST(ConsoleOutput, KeepsItsOrderPastTheOutputBlock)
{
    std::string longText(kOutputBlockSize + 100, 'a');
    std::string nearlyFull(kOutputBlockSize - 10, 'b');
    std::string written = writtenBy([&](Console &console) {
        writeLine(console, "start");
        writeText(console, longText.c_str());
        writeText(console, nearlyFull.c_str());
        writeLine(console, "end of the block");
    });
    EXPECT_EQ(written, withLineEnds("start\n") + longText + nearlyFull + withLineEnds("end of the block\n"));
}

// The wait of a window that closes with the run: the request, then input up
// to the first line end read after it; what was read before is not taken as
// the Enter, and the end of input ends the wait too.
TEST(WaitForEnter, WritesTheRequestAndEndsAtALineEndOrTheEnd)
{
    for (const char *typed : {"", "typed\nmore\n", "no line end"}) {
        std::string written = writtenBy(
            [](Console &console) {
                writeLine(console, "result");
                waitForEnterAfter(console, "Press Enter");
            },
            typed);
        EXPECT_EQ(written, withLineEnds("result\nPress Enter\n")) << typed;
    }
}

// The wait reads up to the first line end and no further: input longer than
// any block the wait reads, with its one line end in the middle, is left
// unread after it, and nothing before it.
TEST(WaitForEnter, LeavesWhatFollowsTheLineEndUnread)
{
    std::string before(100000, 'x');
    std::string after(100000, 'y');
    std::string typed = before + "\n" + after;
    std::string unread;
    writtenBy([](Console &console) { waitForEnterAfter(console, "Press Enter"); }, typed.c_str(), &unread);
    EXPECT_FALSE(unread.empty());
    EXPECT_EQ(unread.find_first_not_of('y'), std::string::npos);
}

}  // namespace
