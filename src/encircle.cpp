#include "encircle.h"

#include "enclosing_circle.h"
#include "station_entry.h"

int runEncircle(Console &console)
{
    StationTable table{};
    clearScreen(console);
    EntryOutcome outcome = enterStations(console, table);
    // After a failed read the stations are not known to be complete, so no
    // result is given for them.
    if (outcome == EntryOutcome::listEnded && !inputFailed(console))
        writeResultLine(console, computeEnclosingCircle(table));
    bool sound = finishConsole(console);
    return sound && outcome == EntryOutcome::listEnded ? 0 : 1;
}
