// The DOS program in DOSBox: the dialogue's table over redirected files, the
// console with keys typed and the screen read back, the failures DOS
// reports, one input read by two runs in turn, and the parent's
// coprocessor left as it was. Every job runs in one start of DOSBox (--run-jobs), before
// the first test; each test then reads what its jobs left in the folder that
// was drive C:.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "dialogue_cases.h"

namespace {

const std::string kFolder = ENCIRCLE_DOS_WORK;

void writeFile(const std::string &name, const std::string &bytes)
{
    std::ofstream file(kFolder + "/" + name, std::ios::binary);
    file << bytes;
    if (!file)
        throw std::runtime_error("cannot write " + name);
}

// A file the jobs left, or "(missing)" when there is none.
std::string readFile(const std::string &name)
{
    std::ifstream file(kFolder + "/" + name, std::ios::binary);
    if (!file)
        return "(missing)";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string dialogueJob(std::size_t index)
{
    char name[8];
    std::snprintf(name, sizeof name, "D%03u", static_cast<unsigned>(index));
    return name;
}

// Keys for the console: each "\n" is Enter.
std::string keys(const std::string &text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? '\r' : c;
    return out;
}

// A program of 26 bytes that leaves a file PLANTED.TXT behind: it stands
// where the screen clear of a careless program would look for the command
// interpreter (COMSPEC names it, and it is in the current folder).
std::string plantedInterpreter()
{
    return std::string("\xb4\x3c\x31\xc9\xba\x0e\x01\xcd\x21\xb8\x00\x4c\xcd\x21", 14) + "PLANTED.TXT" +
           std::string(1, '\0');
}

int run(const std::string &command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// A 360 KiB floppy that holds the given file, with 1024 bytes free: DOS
// fills it with a short write.
void makeNearlyFullFloppy(const std::string &held)
{
    std::string image = kFolder + "/FLOPPY.IMG";
    std::string fill = kFolder + "/FILL.BIN";
    if (run("mkfs.fat -C '" + image + "' 360 >/dev/null") != 0)
        throw std::runtime_error("mkfs.fat failed (apt-get install dosfstools)");
    // 362496 bytes free on a new one, in clusters of 1024; the held file
    // takes one.
    writeFile("FILL.BIN", std::string(362496 - 2048, 'f'));
    if (run("mcopy -i '" + image + "' '" + kFolder + "/" + held + "' '" + fill + "' ::") != 0)
        throw std::runtime_error("mcopy failed (apt-get install mtools)");
}

// Writes the job file and its inputs, and runs them all in one start of
// DOSBox.
void runJobs()
{
    run("rm -rf '" + kFolder + "' && mkdir -p '" + kFolder + "'");
    if (run("cp '" ENCIRCLE_DOS_PROGRAM "' '" ENCIRCLE_DOS_LAUNCHER "' '" + kFolder + "'") != 0)
        throw std::runtime_error("cannot copy the DOS programs");
    std::ostringstream jobs;
    const auto &cases = dialogueCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string job = dialogueJob(i);
        writeFile(job + ".IN", cases[i].input);
        jobs << "ENCIRCLE.EXE " << job << ".IN " << job << ".OUT " << job << ".ERR " << job << ".RES\r\n";
    }

    // One input, two runs: the second goes on where the first stopped,
    // on drive C: and on drive A:, whose files DOS numbers drive 0.
    writeFile("SHARED.IN", "100\r\n200\r\n300\r\n400\r\n\r\n7\r\n8\r\n\r\nleft over\r\n");
    jobs << "ENCIRCLE.EXE SHARED.IN S1.OUT S1.ERR S1.RES\r\n"
         << "ENCIRCLE.EXE = S2.OUT S2.ERR S2.RES REST=S2.RST\r\n"
         << "ENCIRCLE.EXE A:\\SHARED.IN A1.OUT A1.ERR A1.RES\r\n"
         << "ENCIRCLE.EXE = A2.OUT A2.ERR A2.RES REST=A2.RST\r\n";

    // A coprocessor set up by the parent, after a run, after the limit,
    // after a refusal and after Ctrl-C at the first prompt.
    writeFile("LIMITED.IN", stationLines(51) + "\n");
    jobs << "ENCIRCLE.EXE SHARED.IN P1.OUT P1.ERR P1.RES FPU=P1.FPU\r\n"
         << "ENCIRCLE.EXE LIMITED.IN P2.OUT P2.ERR P2.RES FPU=P2.FPU\r\n"
         << "ENCIRCLE.EXE UTF16.IN P3.OUT P3.ERR P3.RES FPU=P3.FPU\r\n"
         << "ENCIRCLE.EXE SHARED.IN B1.OUT B1.ERR B1.RES FPU=B1.FPU BREAK\r\n"
         << "ENCIRCLE.EXE CON CON B2.ERR B2.RES KEYS=TYPICAL.KEY BREAK\r\n"
         << "ENCIRCLE.EXE SHARED.IN AUX DEV.ERR DEV.RES\r\n"
         << "ENCIRCLE.EXE SHARED.IN E1.OUT E1.ERR E1.RES FAILWRITE=83\r\n"
         << "ENCIRCLE.EXE SHARED.IN E2.OUT E2.ERR E2.RES FAILWRITE=99\r\n"
         << "ENCIRCLE.EXE SHARED.IN E3.OUT E3.ERR E3.RES FAILCLOSE=29\r\n";

    // Failures: a full disk, an output opened for reading only, an input
    // opened for writing only, and a UTF-16 input.
    makeNearlyFullFloppy("SHARED.IN");
    writeFile("LIMIT.IN", stationLines(51) + "rest\n");
    writeFile("TYPICAL.IN", "100\n200\n300\n400\n\n");
    writeFile("READONLY.TXT", "untouched\r\n");
    writeFile("WRITEONL.TXT", "100\n200\n\n");
    writeFile("UTF16.IN", std::string("\xff\xfe"
                                      "1\0\r\0\n\0\r\0\n\0",
                                      12));
    jobs << "ENCIRCLE.EXE LIMIT.IN A:\\FULL.OUT FULL.ERR FULL.RES\r\n"
         << "ENCIRCLE.EXE TYPICAL.IN !READONLY.TXT RO.ERR RO.RES\r\n"
         << "ENCIRCLE.EXE !WRITEONL.TXT WO.OUT WO.ERR WO.RES\r\n"
         << "ENCIRCLE.EXE UTF16.IN U16.OUT U16.ERR U16.RES\r\n";

    // The console: a typical run; the limit, with keys typed ahead after
    // its Enter; and the program after it, which must not get them.
    writeFile("COMMAND.COM", plantedInterpreter());
    writeFile("TYPICAL.KEY", keys("100\n200\n300\n400\n\n"));
    writeFile("LIMIT.KEY", keys(stationLines(51) + "\n"));
    writeFile("AHEAD.KEY", keys("999\n"));
    writeFile("ENTER.KEY", keys("\n"));
    writeFile("CTRLZ.KEY", keys("100\n200\n\x1a\n"));
    // Ctrl-C typed at an east prompt, then Enter, then Enter at the north
    // prompt that would follow; from a file, the same bytes.
    writeFile("CTRLC.KEY", keys("100\n\x03\n\n"));
    writeFile("CTRLC.IN", "100\r\n\x03\r\n\r\n");
    jobs << "ENCIRCLE.EXE CON CON C1.ERR C1.RES KEYS=TYPICAL.KEY SCREEN=C1.SCR MEMORY=C1.MEM\r\n"
         << "ENCIRCLE.EXE CON CON C2.ERR C2.RES KEYS=LIMIT.KEY AHEAD=AHEAD.KEY SCREEN=C2.SCR\r\n"
         << "ENCIRCLE.EXE CON CON C3.ERR C3.RES KEYS=ENTER.KEY SCREEN=C3.SCR\r\n"
         << "ENCIRCLE.EXE CON CON C4.ERR C4.RES KEYS=CTRLZ.KEY SCREEN=C4.SCR\r\n"
         << "ENCIRCLE.EXE TYPICAL.IN C5.OUT C5.ERR C5.RES SCREEN=C5.SCR\r\n"
         << "ENCIRCLE.EXE TYPICAL.IN NUL C6.ERR C6.RES SCREEN=C6.SCR\r\n"
         << "ENCIRCLE.EXE CON CON C7.ERR C7.RES KEYS=CTRLC.KEY SCREEN=C7.SCR\r\n"
         << "ENCIRCLE.EXE CTRLC.IN C8.OUT C8.ERR C8.RES\r\n";

    writeFile("JOBS.TXT", jobs.str());
    if (run("sh '" ENCIRCLE_DOSBOX_RUN "' '" + kFolder + "' '" + kFolder + "/FLOPPY.IMG'") != 0)
        throw std::runtime_error("DOSBox did not run every job");
    if (run("mtype -i '" + kFolder + "/FLOPPY.IMG' ::FULL.OUT >'" + kFolder + "/FULL.OUT'") != 0)
        throw std::runtime_error("cannot read FULL.OUT from the floppy image");
}

// A job's exit status, as the launcher wrote it.
std::string statusOf(const std::string &job)
{
    return readFile(job + ".RES");
}

using DosDialogue = testing::TestWithParam<DialogueCase>;

TEST_P(DosDialogue, WritesExactlyTheDialogue)
{
    const auto &cases = dialogueCases();
    std::size_t index = 0;
    while (cases[index].name != GetParam().name)
        ++index;
    std::string job = dialogueJob(index);
    EXPECT_EQ(readFile(job + ".OUT"), GetParam().output);
    EXPECT_EQ(statusOf(job), std::to_string(GetParam().status) + "\r\n");
    EXPECT_EQ(readFile(job + ".ERR"), "");
}

ENCIRCLE_TABLE(DosDialogue, dialogueCases());

TEST(DosSharedInput, EachRunTakesOnlyItsOwnDialogue)
{
    for (const char *drive : {"S", "A"}) {
        std::string first = std::string(drive) + "1";
        std::string second = std::string(drive) + "2";
        EXPECT_EQ(readFile(first + ".OUT"), promptsFor(2) + resultLine(200, 300, "19.569658")) << drive;
        EXPECT_EQ(readFile(second + ".OUT"), promptsFor(1) + resultLine(7, 8, "0.000000")) << drive;
        EXPECT_EQ(statusOf(first), "0\r\n") << drive;
        EXPECT_EQ(statusOf(second), "0\r\n") << drive;
        EXPECT_EQ(readFile(second + ".RST"), "left over\r\n") << drive;
    }
}

// The program has no floating-point instruction: the parent's coprocessor
// is as the parent left it, its control word (0F7Fh, 3967) and the 1.0 on
// its stack (3F800000h as a float), however the run ends.
TEST(DosCoprocessor, IsLeftAsTheParentSetIt)
{
    for (const char *job : {"P1", "P2", "P3", "B1"})
        EXPECT_EQ(readFile(std::string(job) + ".FPU"), "3967\r\n1065353216\r\n") << job;
    EXPECT_EQ(statusOf("P1"), "0\r\n");
    EXPECT_EQ(statusOf("P2"), "1\r\n");
    EXPECT_EQ(statusOf("P3"), "1\r\n");
}

// Ctrl-C or Ctrl-Break at a prompt cancels the run, and a cancelled run is
// not a success: status 1, as the program's own end, not DOS's.
TEST(DosControlBreak, EndsTheRunWithStatus1)
{
    for (const char *job : {"B1", "B2"}) {
        EXPECT_EQ(statusOf(job), "1\r\n") << job;
        EXPECT_EQ(readFile(std::string(job) + ".ERR"), "") << job;
    }
}

// Each failure gives its reason and status 1, and nothing after it.
struct FailureCase : TableRow {
    const char *job;
    const char *errors;   // what the program wrote on its standard error
    const char *output;   // the file its standard output went to
    std::string written;  // what that file holds afterwards
};

using DosFailure = testing::TestWithParam<FailureCase>;

TEST_P(DosFailure, GivesItsReasonAndStatus1)
{
    const FailureCase &c = GetParam();
    EXPECT_EQ(readFile(std::string(c.job) + ".ERR"), c.errors);
    EXPECT_EQ(statusOf(c.job), "1\r\n");
    EXPECT_EQ(readFile(c.output), c.written);
}

const FailureCase kFailureCases[] = {
    // The over-the-limit dialogue, up to the 1024 bytes the disk held.
    {{"AFullDiskIsADiskFullWriteError"},
     "FULL",
     "encircle: write error: disk full\r\n",
     "FULL.OUT",
     overLimitDialogue().substr(0, 1024)},
    {{"AnOutputThatCannotBeWrittenIsAnAccessDeniedWriteError"},
     "RO",
     "encircle: write error: access denied\r\n",
     "READONLY.TXT",
     "untouched\r\n"},
    {{"AnInputThatCannotBeReadIsAnAccessDeniedReadError"},
     "WO",
     "encircle: read error: access denied\r\n",
     "WO.OUT",
     promptsFor(0)},
    {{"AUtf16InputIsRefused"},
     "U16",
     "encircle: the input is UTF-16 text: save it as ASCII or UTF-8\r\n",
     "U16.OUT",
     promptsFor(0)},
    // DOS gives code 8 for a write to AUX with nothing behind it.
    {{"AWriteToADeviceWithNothingBehindItIsReported"},
     "DEV",
     "encircle: write error: insufficient memory\r\n",
     "DEV.ERR",
     "encircle: write error: insufficient memory\r\n"},
    // A write failed after the user answered Fail to a critical error.
    {{"AWriteFailedAtACriticalErrorIsReported"},
     "E1",
     "encircle: write error: failed after a critical error\r\n",
     "E1.OUT",
     ""},
    // A code DOS gives no words for is given by its number.
    {{"AnUnknownDosErrorIsGivenByItsNumber"}, "E2", "encircle: write error: DOS error 99\r\n", "E2.OUT", ""},
    // A close that fails is the last word on a failed write.
    {{"AFailedCloseIsAWriteError"},
     "E3",
     "encircle: write error: write fault\r\n",
     "E3.OUT",
     promptsFor(2) + resultLine(200, 300, "19.569658")},
};

ENCIRCLE_TABLE(DosFailure, kFailureCases);

// The screen as the launcher read it back: 25 rows, trailing blanks cut.
std::vector<std::string> screenOf(const std::string &job)
{
    std::vector<std::string> rows;
    std::istringstream screen(readFile(job + ".SCR"));
    std::string row;
    while (std::getline(screen, row))
        rows.push_back(row.substr(0, row.size() - (!row.empty() && row.back() == '\r' ? 1 : 0)));
    return rows;
}

std::vector<std::string> padded(std::vector<std::string> rows)
{
    rows.resize(25);
    return rows;
}

// The rows of a dialogue on the screen: each entry on the row below its
// prompt, north and east in turn, then the rows that follow.
std::vector<std::string> rowsOf(std::initializer_list<const char *> entries,
                                std::initializer_list<std::string> following = {})
{
    std::vector<std::string> rows;
    bool north = true;
    for (const char *entry : entries) {
        rows.push_back(north ? kNorthPromptText : kEastPromptText);
        rows.push_back(entry);
        north = !north;
    }
    rows.insert(rows.end(), following);
    return rows;
}

// The result line as a row of the screen.
std::string resultRow(unsigned north, unsigned east, const char *radius)
{
    std::string line = resultLine(north, east, radius);
    return line.substr(0, line.find('\r'));
}

TEST(DosConsole, ClearsTheScreenAndShowsThePromptsTheEntriesAndTheResult)
{
    EXPECT_EQ(screenOf("C1"), padded(rowsOf({"100", "200", "300", "400", ""}, {resultRow(200, 300, "19.569658")})));
    EXPECT_EQ(statusOf("C1"), "0\r\n");
    EXPECT_EQ(readFile("C1.ERR"), "");
}

TEST(DosConsole, EnterAfterTheLimitEndsTheRunAndWhatWasTypedAheadIsDropped)
{
    // 51 stations scroll the screen: its last rows are the 51st station, the
    // message, the line that Enter ended and the row the cursor is on.
    std::vector<std::string> rows = screenOf("C2");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 18, rows.end()),
              rowsOf({"100", "200"}, {kOverLimitText, "", ""}));
    EXPECT_EQ(statusOf("C2"), "1\r\n");
    // The next program starts with an empty keyboard: its first entry is the
    // Enter typed for it, not the 999 typed ahead of the last one.
    EXPECT_EQ(screenOf("C3"), padded(rowsOf({""}, {resultRow(16000, 16000, "0.000000")})));
    EXPECT_EQ(statusOf("C3"), "0\r\n");
}

// Ctrl-Z, then Enter, at a north prompt ends the input as the end of a file:
// the list ends there. DOS shows the Ctrl-Z as it is.
TEST(DosConsole, CtrlZThenEnterEndsTheInput)
{
    std::vector<std::string> rows = screenOf("C4");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 8),
              rowsOf({"100", "200", "\x1a"}, {resultRow(100, 200, "0.000000"), ""}));
    EXPECT_EQ(statusOf("C4"), "0\r\n");
}

// DOSBox hands a Ctrl-C typed at the console over as the byte 03h, shown
// as it is, with no call of the Ctrl-C handler: read from the console, that
// byte ends the run as Ctrl-C does, with status 1 and no station stored.
// From a file it is an ordinary byte.
TEST(DosConsole, CtrlCTypedAtAPromptEndsTheRunWithStatus1)
{
    std::vector<std::string> rows = screenOf("C7");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5), rowsOf({"100", "\x03"}, {""}));
    EXPECT_EQ(statusOf("C7"), "1\r\n");
    EXPECT_EQ(readFile("C7.ERR"), "");
    EXPECT_EQ(readFile("C8.OUT"), promptsFor(1) + resultLine(100, 0, "0.000000"));
    EXPECT_EQ(statusOf("C8"), "0\r\n");
}

// The program's memory block, as DOS gave it while the program ran, and its
// copy of the environment: all of it within one 64 KiB segment.
TEST(DosConsole, TheProgramTakesLessThan64KiB)
{
    std::istringstream memory(readFile("C1.MEM"));
    long program = 0;
    long environment = 0;
    memory >> program >> environment;
    std::printf("memory: program %ld bytes, environment %ld bytes\n", program, environment);
    EXPECT_GT(program, 40000);
    EXPECT_LT(program, 65536);
}

// With the output redirected the screen is left as it was, and the file
// holds the dialogue alone; a device that is not the console, NUL, is no
// screen either.
TEST(DosConsole, RedirectedOutputLeavesTheScreenAlone)
{
    EXPECT_EQ(screenOf("C5"), std::vector<std::string>(25, std::string(80, '#')));
    EXPECT_EQ(readFile("C5.OUT"), promptsFor(2) + resultLine(200, 300, "19.569658"));
    EXPECT_EQ(screenOf("C6"), std::vector<std::string>(25, std::string(80, '#')));
    EXPECT_EQ(statusOf("C6"), "0\r\n");
}

TEST(DosConsole, TheScreenIsClearedWithoutTheCommandInterpreter)
{
    EXPECT_EQ(readFile("PLANTED.TXT"), "(missing)");
}

}  // namespace

// With --run-jobs, runs every job in DOSBox and ends: CTest's fixture for
// the tests, which each then read what the jobs left.
int main(int argc, char **argv)
{
    if (argc == 2 && std::string(argv[1]) == "--run-jobs") {
        try {
            runJobs();
        } catch (const std::exception &failure) {
            std::fprintf(stderr, "dos tests: %s\n", failure.what());
            return 1;
        }
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
