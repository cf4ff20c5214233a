// The built program, run as a user runs it: with arguments, and with one
// input shared by two runs or left for the next reader. The dialogue
// itself is tabled in dialogue_test.cpp and run against this program there too.
#include <gtest/gtest.h>
#include <string>

#include "console.h"
#include "platform.h"
#include "test_support.h"

namespace {

TEST(Program, IgnoresItsArguments)
{
    ProgramRun how("100\n200\n\n");
    how.arguments = {"--help", "-x"};
    RunResult run = runProgram(how);
    EXPECT_EQ(run.output, promptsFor(1) + resultLine(100, 200, "0.000000"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

// A file read by two runs in turn: each takes its own dialogue, up to the line
// feed of its empty north entry, and leaves the rest for the next.
TEST(SharedInput, EachRunTakesOnlyItsOwnDialogue)
{
    int input = scratchInput("100\n200\n300\n400\n\n7\n8\n\nleft over\n");
    RunResult first = runProgram(readingFrom(input));
    RunResult second = runProgram(readingFrom(input));
    std::string rest = readRest(input);
    closeFd(input);
    EXPECT_EQ(first.output, promptsFor(2) + resultLine(200, 300, "19.569658"));
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(second.output, promptsFor(1) + resultLine(7, 8, "0.000000"));
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(rest, "left over\n");
}

// Over the limit one character is taken; what follows it is still there.
struct LimitKeyCase : TableRow {
    std::string after;  // the input after the 51st station
    std::string rest;   // what is left for the next reader
};

using KeyAfterTheLimit = testing::TestWithParam<LimitKeyCase>;

TEST_P(KeyAfterTheLimit, TakesOneCharacterAndLeavesTheRest)
{
    int input = scratchInput(stationLines(51) + GetParam().after);
    RunResult run = runProgram(readingFrom(input));
    std::string rest = readRest(input);
    closeFd(input);
    EXPECT_EQ(run.output, overLimitDialogue());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(rest, GetParam().rest);
}

// Where a line that begins with Ctrl-Z ends the input, nothing is taken.
const std::string kCtrlZLine = "\x1a\r\n7\n";

const LimitKeyCase kLimitKeyCases[] = {
    {"AnyCharacter", "xyz\n100\n", "yz\n100\n"},
    {"EnterOfACrLfFileIsOneKey", "\r\n7\r\n8\r\n\r\n", "7\r\n8\r\n\r\n"},
    {"LoneCarriageReturn", "\rxyz\n", "xyz\n"},
    {"CarriageReturnThenCarriageReturn", "\r\r\n", "\r\n"},
    {"CarriageReturnAtTheEnd", "\r", ""},
    {"NothingAfter", "", ""},
    {"CtrlZ", kCtrlZLine, kEndOfInputByte == 0x1a ? kCtrlZLine : kCtrlZLine.substr(1)},
};

ENCIRCLE_TABLE(KeyAfterTheLimit, kLimitKeyCases);

// The Enter after the limit in a file, its carriage return the last byte of
// a block and its line feed the first of the next, is one key too: the
// program reads on for the line feed, and gives back what it did not use.
TEST(KeyAfterTheLimit, IsOneKeyWhereABlockEndsBetweenItsTwoBytes)
{
    std::string stations = stationLines(51);
    stations.pop_back();
    stations += std::string(kInputBlockSize - 2 - stations.size(), ' ') + "\n";
    int input = scratchInput(stations + "\r\nNEXT\n");
    RunResult run = runProgram(readingFrom(input));
    std::string rest = readRest(input);
    closeFd(input);
    EXPECT_EQ(run.output, overLimitDialogue());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(rest, "NEXT\n");
}

// Two runs over one CR LF file, as `(encircle >NUL & encircle) < file` in cmd:
// the Enter after the limit is one key, so the second run has its whole list.
TEST(SharedInput, ARunAfterTheLimitStartsAtTheNextLine)
{
    std::string crLf;
    for (char c : stationLines(51) + "\n7\n8\n\n")
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    int input = scratchInput(crLf);
    RunResult first = runProgram(readingFrom(input));
    RunResult second = runProgram(readingFrom(input));
    closeFd(input);
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(second.output, promptsFor(1) + resultLine(7, 8, "0.000000"));
    EXPECT_EQ(second.status, 0);
}

// A long input read in several blocks is given back to the byte.
TEST(SharedInput, GivesBackTheRestOfALaterBlock)
{
    std::string tail(40000, 'q');
    int input = scratchInput(std::string(20000, '5') + "\n6\n\n" + tail);
    RunResult run = runProgram(readingFrom(input));
    std::string rest = readRest(input);
    closeFd(input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(rest, tail);
}

// A UTF-16 file (Windows PowerShell 5.1's > writes one) would give 0 for
// every value: it is refused before any station is taken.
struct RefusedInputCase : TableRow {
    std::string input;
};

using RefusedInput = testing::TestWithParam<RefusedInputCase>;

TEST_P(RefusedInput, SaysWhatToDoAndGivesNoResult)
{
    for (const RunResult &run : {runInProcess(GetParam().input), runProgram(GetParam().input)}) {
        EXPECT_EQ(run.output, promptsFor(0));
        EXPECT_EQ(run.errors, withLineEnds("encircle: the input is UTF-16 text: save it as ASCII or UTF-8\n"));
        EXPECT_EQ(run.status, 1);
    }
}

const RefusedInputCase kRefusedInputCases[] = {
    {{"Utf16LittleEndian"},
     std::string("\xff\xfe"
                 "1\0000\0000\0\n\0\n\0",
                 12)},
    {{"Utf16BigEndian"},
     std::string("\xfe\xff\0"
                 "1\0"
                 "0\0"
                 "0\0\n\0\n",
                 12)},
    {{"Utf16MarkAlone"}, std::string("\xff\xfe", 2)},
};

ENCIRCLE_TABLE(RefusedInput, kRefusedInputCases);

// Over the limit on a pipe the key is its first byte: a lone carriage return
// ends the run at once, with no wait to see whether a line feed follows, and
// what the writer sends later, its end still open, stays for the next
// reader. A program that read again to look would hang here until the
// runner ends it.
TEST(PipedInput, ALoneCarriageReturnAfterTheLimitEndsTheRunAtOnce)
{
    int ends[2];
    openPipe(ends);
    writeAll(ends[1], stationLines(51) + "\r");
    RunResult run = runProgram(readingFrom(ends[0]));
    writeAll(ends[1], "NEXT\r\n");
    closeFd(ends[1]);
    std::string rest = readRest(ends[0]);
    closeFd(ends[0]);
    EXPECT_EQ(run.output, overLimitDialogue());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(rest, "NEXT\r\n");
}

}  // namespace
