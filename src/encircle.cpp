#include "encircle.h"

#include "enclosing_circle.h"
#include "station_entry.h"

int runEncircle(Console &console)
{
    StationTable table{};
    clearScreen(console);
    EntryOutcome outcome = enterStations(console, table);
    // After a failed read the stations are not known to be complete, so no
    // result is given for them; after a failed write nothing more is written.
    if (outcome == EntryOutcome::listEnded && !consoleFailed(console)) {
        writeResultLine(console, computeEnclosingCircle(table));
        holdWindowOpen(console);
    }
    bool sound = finishConsole(console);
    return sound && outcome == EntryOutcome::listEnded ? 0 : 1;
}
