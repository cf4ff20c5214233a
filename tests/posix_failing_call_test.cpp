// Each failure a system call of the POSIX platform file can report, at the
// call where it can happen, made to happen by a library put before the C
// library (posix_failing_calls.cpp): the program retries what is to be
// retried, waits for what would block, and otherwise gives the system's
// reason and ends with status 1.
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "test_support.h"

namespace {

const char kTypical[] = "100\n200\n300\n400\n\n";

std::string typicalDialogue()
{
    return promptsFor(2) + resultLine(200, 300, "19.569658");
}

struct FailingCallCase : TableRow {
    const char *failures;  // ENCIRCLE_FAIL: CALL:FD:NTH:WHAT, ...
    std::string output;
    const char *reported;  // "read error" or "write error", or nothing reported
    int error;
    int status;
};

using FailingCall = testing::TestWithParam<FailingCallCase>;

TEST_P(FailingCall, IsRetriedOrReportedWithTheSystemsReason)
{
    const FailingCallCase &c = GetParam();
    ProgramRun how(kTypical);
    how.environment = failingCalls(c.failures);
    RunResult run = runProgram(how);
    EXPECT_EQ(run.output, c.output);
    std::string errors;
    if (c.reported != nullptr)
        errors = std::string("encircle: ") + c.reported + ": " + std::strerror(c.error) + "\n";
    EXPECT_EQ(run.errors, errors);
    EXPECT_EQ(run.status, c.status);
}

const FailingCallCase kFailingCallCases[] = {
    {"AnInterruptedReadIsRetried", "read:0:1:EINTR", typicalDialogue(), nullptr, 0, 0},
    {"AReadThatWouldBlockIsWaitedFor", "read:0:1:EAGAIN", typicalDialogue(), nullptr, 0, 0},
    {"AnInterruptedWaitForInputIsWaitedAgain", "read:0:1:EAGAIN,poll:0:1:EINTR", typicalDialogue(), nullptr, 0, 0},
    {"AFailedReadIsReported", "read:0:1:EIO", promptsFor(0), "read error", EIO, 1},
    {"AReadThatFailsOnItsRetryIsReported", "read:0:1:EINTR,read:0:2:EIO", promptsFor(0), "read error", EIO, 1},
    {"AFailedWaitForInputIsReported", "read:0:1:EAGAIN,poll:0:1:ENOMEM", promptsFor(0), "read error", ENOMEM, 1},
    {"AnInterruptedWriteIsRetried", "write:1:1:EINTR", typicalDialogue(), nullptr, 0, 0},
    {"AWriteThatWouldBlockIsWaitedFor", "write:1:1:EAGAIN", typicalDialogue(), nullptr, 0, 0},
    {"AnInterruptedWaitForOutputIsWaitedAgain", "write:1:1:EAGAIN,poll:1:1:EINTR", typicalDialogue(), nullptr, 0, 0},
    {"AShortWriteIsFinished", "write:1:1:short", typicalDialogue(), nullptr, 0, 0},
    {"AWriteThatFailsWithEIOIsReported", "write:1:1:EIO", "", "write error", EIO, 1},
    {"AWriteToAFullDiskIsReported", "write:1:1:ENOSPC", "", "write error", ENOSPC, 1},
    {"AWriteToABrokenPipeIsReported", "write:1:1:EPIPE", "", "write error", EPIPE, 1},
    {"AWriteOfNothingIsAFullDisk", "write:1:1:zero", "", "write error", ENOSPC, 1},
    {"AFailedWaitForOutputIsReported", "write:1:1:EAGAIN,poll:1:1:EBADF", "", "write error", EBADF, 1},
    {"AFailedCloseIsAFailedWrite", "close:1:1:EIO", typicalDialogue(), "write error", EIO, 1},
    {"AnInterruptedCloseHasClosed", "close:1:1:EINTR", typicalDialogue(), nullptr, 0, 0},
    {"AFailedCloseAfterAFailedWriteReportsTheWrite", "write:1:1:EIO,close:1:1:ENOSPC", "", "write error", EIO, 1},
    // The report itself cannot be written: the status still says so.
    {"AFailedReportStillEndsWithStatusOne", "write:1:1:EIO,write:2:1:EIO", "", nullptr, 0, 1},
};

ENCIRCLE_TABLE(FailingCall, kFailingCallCases);

// What the run did not read is given back for the next program that reads
// the same input; where the seek fails, that rest is lost, and the run's
// result stands.
struct GiveBackCase : TableRow {
    const char *failures;
    const char *left;
};

using GivingBack = testing::TestWithParam<GiveBackCase>;

TEST_P(GivingBack, LeavesTheRestOrTheResult)
{
    const GiveBackCase &c = GetParam();
    ProgramRun how = readingFrom(scratchInput(std::string(kTypical) + "NEXT\n"));
    how.environment = failingCalls(c.failures);
    RunResult run = runProgram(how);
    EXPECT_EQ(run.output, typicalDialogue());
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readRest(how.inputFd), c.left);
    closeFd(how.inputFd);
}

const GiveBackCase kGiveBackCases[] = {
    {"TheRestIsGivenBack", "", "NEXT\n"},
    {"AFailedSeekLeavesTheResult", "lseek:0:1:EIO", ""},
};

ENCIRCLE_TABLE(GivingBack, kGiveBackCases);

// A list of failures that the library cannot read ends the run at once,
// with a line that says why, rather than fail some other call or none.
TEST(FailingCallList, ThatCannotBeReadIsRefused)
{
    for (const char *list : {"read:0:1", "read:0:1:zero", "read:0:1:EIO,", "reed:0:1:EIO", "read:x:1:EIO",
                             "read:0:0:EIO", "read:0:1:EWHAT"}) {
        ProgramRun how(kTypical);
        how.environment = failingCalls(list);
        RunResult run = runProgram(how);
        EXPECT_EQ(run.output, "") << list;
        EXPECT_EQ(run.errors.rfind(std::string("failing calls: ENCIRCLE_FAIL=") + list + ": ", 0), 0U) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
        EXPECT_EQ(run.status, 125) << list;
    }
}

}  // namespace
