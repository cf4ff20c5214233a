// What only Windows has: Ctrl-Z ending the input, CR LF line ends, and the
// system's own words for a failed read or write. The console itself, and the
// command interpreter that is never started, are checked by windows_console_test.sh.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <io.h>
#include <string>
#include <windows.h>

#include "console.h"
#include "platform.h"
#include "test_support.h"

namespace {

struct CtrlZCase : TableRow {
    std::string input;
    std::string output;
};

using CtrlZ = testing::TestWithParam<CtrlZCase>;

TEST_P(CtrlZ, EndsTheInputOnlyAtTheStartOfALine)
{
    for (const RunResult &run : {runInProcess(GetParam().input), runProgram(GetParam().input)}) {
        EXPECT_EQ(run.output, GetParam().output);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.status, 0);
    }
}

// A Ctrl-Z as the first byte of the second input block, after an east entry
// "6" that fills the first block: with its line end, so the Ctrl-Z begins a
// line, or without, so it is inside the entry.
std::string ctrlZStartsABlock(bool afterALineEnd)
{
    std::string input = "5\r\n6";
    input += std::string(kInputBlockSize - input.size() - (afterALineEnd ? 2 : 0), ' ');
    if (afterALineEnd)
        input += "\r\n";
    return input + "\x1a\r\n7\r\n8\r\n\r\n";
}

TEST(CtrlZFixtures, PutTheirBytesWhereTheyClaim)
{
    EXPECT_EQ(ctrlZStartsABlock(true).substr(kInputBlockSize - 1, 2), "\n\x1a");
    EXPECT_EQ(ctrlZStartsABlock(false).substr(kInputBlockSize - 1, 2), " \x1a");
}

const CtrlZCase kCtrlZCases[] = {
    {"AtTheFirstNorthPrompt", "\x1a\r\n", promptsFor(0) + resultLine(16000, 16000, "0.000000")},
    {"EndsTheList", "100\r\n200\r\n\x1a\r\n300\r\n400\r\n\r\n", promptsFor(1) + resultLine(100, 200, "0.000000")},
    {"AtAnEastPromptDropsTheStation", "100\r\n200\r\n300\r\n\x1a",
     promptsFor(1) + eastPrompt() + resultLine(100, 200, "0.000000")},
    {"EndOfADosTextFile", "100\r\n200\r\n300\r\n400\r\n\x1a", promptsFor(2) + resultLine(200, 300, "19.569658")},
    {"InsideALineIsACharacter",
     "1\x1a"
     "2\r\n3\x1a\r\n\r\n",
     promptsFor(1) + resultLine(1, 3, "0.000000")},
    {"BeginningANewBlock", ctrlZStartsABlock(true), promptsFor(1) + resultLine(5, 6, "0.000000")},
    {"InALineThatCrossesIntoANewBlock", ctrlZStartsABlock(false), promptsFor(2) + resultLine(6, 7, "0.195697")},
};

ENCIRCLE_TABLE(CtrlZ, kCtrlZCases);

TEST(LineEnds, AreCrLfThroughout)
{
    RunResult run = runProgram("100\n200\n\n");
    EXPECT_EQ(run.output, "North coordinate (ENT to quit)\r\nEast coordinate\r\nNorth coordinate (ENT to quit)\r\n"
                          "North center = 100; E center = 200; radius = 0.000000 nautical miles.\r\n");
}

// The system's words for an error, as they are written to a file.
std::string reasonInAFile(DWORD error)
{
    int fd = scratchInput("");
    std::string reason = errorText(static_cast<int>(error), fd);
    closeFd(fd);
    return reason;
}

// The reason is the system's own words for the error that happened, on a
// line of its own.
void expectReported(const RunResult &run, const std::string &what, DWORD error)
{
    std::string reason = reasonInAFile(error);
    EXPECT_EQ(run.errors, "encircle: " + what + ": " + reason + "\r\n");
    EXPECT_EQ(reason.find("Windows error"), std::string::npos) << reason;
    EXPECT_EQ(run.status, 1);
}

std::string scratchPath(const char *name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

TEST(FailedWrite, ToAFileOpenOnlyForReadingIsReported)
{
    std::string path = scratchPath("encircle-read-only.txt");
    std::ofstream(path) << "";
    HANDLE readOnly = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
    ProgramRun how("100\r\n200\r\n\r\n");
    how.outputFd = _open_osfhandle(reinterpret_cast<intptr_t>(readOnly), 0);
    RunResult run = runProgram(how);
    closeFd(how.outputFd);
    DeleteFileA(path.c_str());
    expectReported(run, "write error", ERROR_ACCESS_DENIED);
}

TEST(FailedWrite, ToAPipeWithNoReaderIsReported)
{
    HANDLE reader = nullptr, writer = nullptr;
    ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
    CloseHandle(reader);
    ProgramRun how("100\r\n200\r\n\r\n");
    how.outputFd = _open_osfhandle(reinterpret_cast<intptr_t>(writer), 0);
    RunResult run = runProgram(how);
    closeFd(how.outputFd);
    expectReported(run, "write error", ERROR_NO_DATA);
}

// A pipe whose writer has closed has simply ended: the list ends there.
TEST(PipedInput, EndsWhenItsWriterCloses)
{
    HANDLE reader = nullptr, writer = nullptr;
    ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer, "100\r\n200\r\n", 10, &written, nullptr));
    CloseHandle(writer);
    int input = _open_osfhandle(reinterpret_cast<intptr_t>(reader), 0);
    RunResult run = runProgram(readingFrom(input));
    closeFd(input);
    EXPECT_EQ(run.output, promptsFor(1) + resultLine(100, 200, "0.000000"));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

// An error the system has no text for is named by its number.
TEST(SystemTexts, AnErrorWithNoTextIsNamedByItsNumber)
{
    EXPECT_EQ(reasonInAFile(0x2000abcd), "Windows error 536914893");
}

// Only a console's screen is erased: a file is left as it is.
TEST(Screen, AFileIsNotErased)
{
    int fd = scratchInput("kept");
    eraseScreen(fd);
    EXPECT_EQ(readRest(fd), "kept");
    closeFd(fd);
}

TEST(FailedRead, GivesTheReasonAndNoResult)
{
    std::string path = scratchPath("encircle-write-only.txt");
    HANDLE writeOnly = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
    int input = _open_osfhandle(reinterpret_cast<intptr_t>(writeOnly), 0);
    RunResult run = runProgram(readingFrom(input));
    closeFd(input);
    EXPECT_EQ(run.output, promptsFor(0));
    expectReported(run, "read error", ERROR_ACCESS_DENIED);
}

}  // namespace
