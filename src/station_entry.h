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

// What the dialogue was waiting for when the input ended: the entry at a
// prompt, the key after the limit, or nothing (it ended on an entry or a
// key).
enum class Awaiting { nothing, northEntry, eastEntry, finalKey };

// How the dialogue ended, and where.
struct EntryEnd {
    EntryOutcome outcome;
    Awaiting inputEndedAt;
};

// Runs the dialogue into an empty table. Ends with listEnded at an empty
// north entry or at the end of input (a station whose east entry never came
// is not stored), and overLimit after a station completed with the table
// full: the message is written and one character of input taken.
EntryEnd enterStations(Console &console, StationTable &table);

#endif
