// The whole program over a console, so that it can be run on any input and
// output, not only the process's own.
#ifndef ENCIRCLE_ENCIRCLE_H
#define ENCIRCLE_ENCIRCLE_H

#include "console.h"
#include "enclosing_circle.h"
#include "station_entry.h"
#include "stations.h"

// Clears the screen, takes the stations, writes the result line and closes
// the console's output. Returns the exit status: 0 after the result line, 1
// over the limit or when input or output failed.
int runEncircle(Console &console);

// What a run took and found, for an entry routine that shows more than the
// dialogue (the web page's picture): the stations as stored, how and where
// the entry ended, their rectangle and their circle (which, over the limit,
// is not reported).
struct RunRecord {
    StationTable table;
    EntryEnd end;
    StationExtremes extremes;
    EnclosingCircle circle;
};

// The same run, which also leaves its record.
int runEncircle(Console &console, RunRecord &record);

#endif
