// The entry dialogue: stations typed one line per value, at two prompts.
#ifndef ENCIRCLE_STATION_ENTRY_H
#define ENCIRCLE_STATION_ENTRY_H

#include "console.h"
#include "stations.h"

// How the entry dialogue ended.
enum class EntryOutcome {
    listEnded,  // an empty north entry, or the end of input
    overLimit,  // a station was completed with the table full
};

// Runs the dialogue into an empty table. Returns listEnded at an empty north
// entry or at the end of input (a station whose east entry never came is not
// stored), and overLimit after a station completed with the table full: the
// message is written and one character of input taken.
EntryOutcome enterStations(Console &console, StationTable &table);

#endif
