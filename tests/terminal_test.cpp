// The program driven as an operator drives it: at a pseudo-terminal, and over
// pipes by another program. Each entry is typed only once its prompt has
// been seen, so a prompt held back in a buffer makes the driver time out.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(10);
const std::string kClear = "\033[H\033[2J";

// One run of the program with a driver on the other side of its input and
// output. Reads what the program writes as it comes, and ends it if it
// outlives the test.
class Session {
  public:
    // Over pipes, the program's input may be left nonblocking, as some
    // drivers leave it. A raw terminal hands over each key as it is typed,
    // Enter as a carriage return, as a full-screen program leaves it.
    enum class Over { terminal, rawTerminal, pipes, nonblockingPipes };

    // term is the TERM the program gets (nullptr for none); with redirectFd,
    // the program's standard output goes there instead of the terminal;
    // environment holds further changes to the program's environment.
    Session(Over over, const char *term, int redirectFd = -1, const std::vector<std::string> &environment = {})
    {
        ProgramRun how;
        how.environment = {term != nullptr ? std::string("TERM=") + term : std::string("TERM")};
        how.environment.insert(how.environment.end(), environment.begin(), environment.end());
        if (over == Over::terminal || over == Over::rawTerminal) {
            // POSIX's own calls, not openpty, which is in a different
            // library on each system.
            int master = posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname(master) == nullptr)
                throw std::runtime_error("cannot open a pseudo-terminal");
            int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
            if (slave < 0)
                throw std::runtime_error("cannot open the pseudo-terminal's other side");
            termios modes;
            tcgetattr(slave, &modes);
            modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);  // the screen holds what the program writes
            if (over == Over::rawTerminal) {
                modes.c_lflag &= ~static_cast<tcflag_t>(ICANON);
                modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
                modes.c_cc[VMIN] = 1;
                modes.c_cc[VTIME] = 0;
            }
            tcsetattr(slave, TCSANOW, &modes);
            readFd_ = writeFd_ = closedOnExec(master);
            terminal_ = closedOnExec(dup(slave));
            how.terminalFd = closedOnExec(slave);
            pid_ = startProgram(how, slave, redirectFd >= 0 ? redirectFd : slave, slave);
            close(slave);
        } else {
            int toChild[2], fromChild[2];
            openPipe(toChild, over == Over::nonblockingPipes);
            openPipe(fromChild);
            writeFd_ = toChild[1];
            readFd_ = fromChild[0];
            pid_ = startProgram(how, toChild[0], redirectFd >= 0 ? redirectFd : fromChild[1], STDERR_FILENO);
            close(toChild[0]);
            close(fromChild[1]);
        }
    }

    ~Session()
    {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(readFd_);
        if (writeFd_ != readFd_)
            close(writeFd_);
        if (terminal_ >= 0)
            close(terminal_);
    }

    // Reads until text has appeared after what was waited for before.
    bool waitFor(const std::string &text)
    {
        Clock::time_point deadline = Clock::now() + kDeadline;
        for (;;) {
            std::size_t at = seen_.find(text, consumed_);
            if (at != std::string::npos) {
                consumed_ = at + text.size();
                return true;
            }
            if (!readSome(deadline))
                return false;
        }
    }

    void type(const std::string &entry)
    {
        ASSERT_EQ(write(writeFd_, entry.data(), entry.size()), static_cast<ssize_t>(entry.size()));
    }

    // True while the program keeps running and writes nothing for a while.
    bool staysWaiting()
    {
        pollfd fd = {readFd_, POLLIN, 0};
        return poll(&fd, 1, 300) == 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
    }

    // Reads everything up to the program's end and gives its exit status. The
    // driver holds the terminal open too, so the end is told by the process,
    // not by the terminal.
    int finish()
    {
        Clock::time_point deadline = Clock::now() + kDeadline;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline)
                return -1;
            readSome(std::min(deadline, Clock::now() + std::chrono::milliseconds(20)));
        }
        reaped_ = true;
        while (readSome(Clock::now() + std::chrono::milliseconds(50))) {
        }
        return exitStatusOf(status);
    }

    const std::string &seen() const { return seen_; }

    // The bytes typed at the terminal that nobody has read yet.
    int typedAhead() const
    {
        int count = -1;
        ioctl(terminal_, FIONREAD, &count);
        return count;
    }

  private:
    // False once the program has gone (EIO on a terminal, end of file on a
    // pipe) or the deadline has passed.
    bool readSome(Clock::time_point deadline)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd = {readFd_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left)) <= 0)
            return false;
        char block[4096];
        ssize_t n = read(readFd_, block, sizeof block);
        if (n <= 0)
            return false;
        seen_.append(block, static_cast<std::size_t>(n));
        return true;
    }

    int readFd_ = -1;
    int writeFd_ = -1;
    int terminal_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string seen_;
    std::size_t consumed_ = 0;
};

// A terminal ends each line written with CR LF.
std::string onScreen(const std::string &text)
{
    std::string screen;
    for (char c : text) {
        if (c == '\n')
            screen += '\r';
        screen += c;
    }
    return screen;
}

// Types one station after the other, each value only once its prompt is seen.
void enter(Session &session, int stations)
{
    for (int i = 0; i < stations; ++i) {
        ASSERT_TRUE(session.waitFor(std::string(kNorthPromptText))) << "station " << i;
        session.type(std::to_string(100 + i) + "\n");
        ASSERT_TRUE(session.waitFor(std::string(kEastPromptText))) << "station " << i;
        session.type(std::to_string(200 + i) + "\n");
    }
}

TEST(AtATerminal, ClearsTheScreenThenRunsTheDialogue)
{
    Session session(Session::Over::terminal, "xterm");
    ASSERT_TRUE(session.waitFor(kClear + onScreen(std::string(kNorthPromptText) + "\n")));
    session.type("100\n");
    ASSERT_TRUE(session.waitFor(onScreen(std::string(kEastPromptText) + "\n")));
    session.type("200\n");
    ASSERT_TRUE(session.waitFor(std::string(kNorthPromptText)));
    session.type("300\n");
    ASSERT_TRUE(session.waitFor(std::string(kEastPromptText)));
    session.type("400\n");
    ASSERT_TRUE(session.waitFor(std::string(kNorthPromptText)));
    session.type("\n");
    EXPECT_EQ(session.finish(), 0);
    EXPECT_EQ(session.seen(), kClear + onScreen(promptsFor(2) + resultLine(200, 300, "19.569658")));
}

// Over the limit the message is shown before the program waits, and one
// key ends the run: Enter at a terminal, where type-ahead cannot be dropped
// too; a lone carriage return where Enter sends one, as the program does
// not wait for a line feed that may never come; any byte over pipes.
TEST(OverTheLimit, TheMessageIsShownThenOneKeyEndsTheRun)
{
    struct {
        const char *name;
        Session::Over over;
        std::vector<std::string> environment;
        const char *key;
    } const rows[] = {
        {"Enter at a terminal", Session::Over::terminal, {}, "\n"},
#ifdef ENCIRCLE_FAILING_CALLS_NAME
        {"Enter where type-ahead cannot be dropped", Session::Over::terminal, failingCalls("tcflush:0:1:EIO"), "\n"},
#endif
        {"a carriage return at a raw terminal", Session::Over::rawTerminal, {}, "\r"},
        {"any byte over pipes", Session::Over::pipes, {}, "x"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        bool terminal = row.over != Session::Over::pipes;
        auto shown = [terminal](const std::string &text) { return terminal ? kClear + onScreen(text) : text; };
        Session session(row.over, "xterm", -1, row.environment);
        enter(session, 51);
        ASSERT_TRUE(session.waitFor(terminal ? onScreen(std::string(kOverLimitText) + "\n")
                                             : std::string(kOverLimitText) + "\n"));
        EXPECT_TRUE(session.staysWaiting());
        session.type(row.key);
        EXPECT_EQ(session.finish(), 1);
        EXPECT_EQ(session.seen(), shown(overLimitDialogue()));
    }
}

// Lines pasted past the limit must not reach whatever reads the terminal next
// (the shell): the program drops what it has not read when it ends there.
TEST(AtATerminal, DropsLinesPastedPastTheLimit)
{
    Session session(Session::Over::terminal, "xterm");
    ASSERT_TRUE(session.waitFor(std::string(kNorthPromptText)));
    session.type(stationLines(53) + "echo pasted\n");
    ASSERT_TRUE(session.waitFor(onScreen(std::string(kOverLimitText) + "\n")));
    EXPECT_EQ(session.finish(), 1);
    EXPECT_EQ(session.typedAhead(), 0);
}

TEST(AtATerminal, LeavesTheScreenAloneForADumbTerminal)
{
    for (const char *term : {"dumb", "", static_cast<const char *>(nullptr)}) {
        Session session(Session::Over::terminal, term);
        ASSERT_TRUE(session.waitFor(std::string(kNorthPromptText)));
        session.type("\n");
        EXPECT_EQ(session.finish(), 0);
        EXPECT_EQ(session.seen(), onScreen(promptsFor(0) + resultLine(16000, 16000, "0.000000")))
            << (term ? term : "no TERM");
    }
}

TEST(AtATerminal, WritesNoEscapeSequenceWhenOutputIsRedirected)
{
    std::FILE *output = scratchFile();
    Session session(Session::Over::terminal, "xterm", fileno(output));
    session.type("100\n");
    session.type("200\n");
    session.type("\n");
    EXPECT_EQ(session.finish(), 0);
    EXPECT_EQ(contentsOf(output), promptsFor(1) + resultLine(100, 200, "0.000000"));
    std::fclose(output);
}

// Each entry is written only once its prompt is seen, so the program waits
// for every entry, on an input left nonblocking as well, and not only at
// the end of its input.
TEST(OverPipes, ShowsEachPromptBeforeWaitingForItsEntry)
{
    for (Session::Over over : {Session::Over::pipes, Session::Over::nonblockingPipes}) {
        SCOPED_TRACE(over == Session::Over::pipes ? "pipes" : "a nonblocking input pipe");
        Session session(over, "xterm");
        enter(session, 2);
        ASSERT_TRUE(session.waitFor(std::string(kNorthPromptText)));
        EXPECT_TRUE(session.staysWaiting());
        session.type("\n");
        EXPECT_EQ(session.finish(), 0);
        EXPECT_EQ(session.seen(), promptsFor(2) + resultLine(100, 200, "0.195697"));
    }
}

}  // namespace
