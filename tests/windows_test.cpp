// What only Windows has: Ctrl-Z ending the input, CR LF line ends, and the
// system's own words for a failed read or write. The console itself, and the
// command interpreter that is never started, are checked by console_test.sh.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <io.h>
#include <ostream>
#include <string>
#include <windows.h>

#include "test_support.h"

namespace {

struct CtrlZCase {
    const char *name;
    std::string input;
    std::string output;
};

void PrintTo(const CtrlZCase &c, std::ostream *os)
{
    *os << c.name;
}

class CtrlZ : public testing::TestWithParam<CtrlZCase> {};

TEST_P(CtrlZ, EndsTheInputOnlyAtTheStartOfALine)
{
    for (const RunResult &run : {runInProcess(GetParam().input), runProgram(GetParam().input)}) {
        EXPECT_EQ(run.output, GetParam().output);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.status, 0);
    }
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
};

INSTANTIATE_TEST_SUITE_P(Cases, CtrlZ, testing::ValuesIn(kCtrlZCases),
                         [](const testing::TestParamInfo<CtrlZCase> &row) { return row.param.name; });

TEST(LineEnds, AreCrLfThroughout)
{
    RunResult run = runProgram("100\n200\n\n");
    EXPECT_EQ(run.output, "North coordinate (ENT to quit)\r\nEast coordinate\r\nNorth coordinate (ENT to quit)\r\n"
                          "North center = 100; E center = 200; radius = 0.000000 nautical miles.\r\n");
}

// A reason in the system's words, on a line of its own.
void expectReported(const RunResult &run, const std::string &what)
{
    std::string prefix = "encircle: " + what + ": ";
    EXPECT_EQ(run.errors.rfind(prefix, 0), 0u) << run.errors;
    EXPECT_GT(run.errors.size(), prefix.size() + 2) << run.errors;
    EXPECT_EQ(run.errors.find("Unknown error"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.substr(run.errors.size() - 2), "\r\n") << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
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
    int input = memoryInput("100\r\n200\r\n\r\n");
    RunResult run = runProgramAt(input, readOnly);
    CloseHandle(readOnly);
    closeFd(input);
    DeleteFileA(path.c_str());
    expectReported(run, "write error");
}

TEST(FailedWrite, ToAPipeWithNoReaderIsReported)
{
    HANDLE reader = nullptr, writer = nullptr;
    ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
    CloseHandle(reader);
    int input = memoryInput("100\r\n200\r\n\r\n");
    RunResult run = runProgramAt(input, writer);
    CloseHandle(writer);
    closeFd(input);
    expectReported(run, "write error");
}

TEST(FailedRead, GivesTheReasonAndNoResult)
{
    std::string path = scratchPath("encircle-write-only.txt");
    HANDLE writeOnly = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
    int input = _open_osfhandle(reinterpret_cast<intptr_t>(writeOnly), 0);
    RunResult run = runProgramOn(input);
    closeFd(input);
    EXPECT_EQ(run.output, promptsFor(0));
    expectReported(run, "read error");
}

}  // namespace
