#include "encircle.h"

#include "enclosing_circle.h"
#include "platform.h"
#include "station_entry.h"

namespace {

const char kCloseWindowRequest[] = "Press Enter to close this window.";

// A window that closes with the run would take the result with it: it asks
// for Enter, and waits. Where the result could not be written, the wait
// does not begin.
void holdWindowOpen(Console &console)
{
    if (windowClosesAtExit(console.inputFd, console.outputFd))
        waitForEnterAfter(console, kCloseWindowRequest);
}

}  // namespace

int runEncircle(Console &console)
{
    RunRecord record{};
    return runEncircle(console, record);
}

int runEncircle(Console &console, RunRecord &record)
{
    record = RunRecord{};
    StationTable &table = record.table;
    clearScreen(console);
    record.end = enterStations(console, table);
    EntryOutcome outcome = record.end.outcome;
    record.extremes = findExtremes(table);
    record.circle = computeEnclosingCircle(table);
    // After a failed read the stations are not known to be complete, so no
    // result is given for them; after a failed write nothing more is written.
    if (outcome == EntryOutcome::listEnded && !consoleFailed(console)) {
        writeResultLine(console, record.circle);
        holdWindowOpen(console);
    }
    bool sound = finishConsole(console);
    return sound && outcome == EntryOutcome::listEnded ? 0 : 1;
}
