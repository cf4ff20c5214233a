// The entry dialogue: stations typed one line per value, and how a line
// becomes a grid value.
#ifndef ENCIRCLE_STATION_ENTRY_H
#define ENCIRCLE_STATION_ENTRY_H

#include <cstddef>
#include <cstdint>

#include "console.h"
#include "stations.h"

extern const char kNorthPrompt[];
extern const char kEastPrompt[];
extern const char kOverLimitMessage[];

// A coordinate read from text that arrives in pieces: blanks, at most one sign
// directly before the digits, then the digits; the first other character ends
// the number. Start from a value-initialised scan.
struct CoordinateScan {
    enum Phase : std::uint8_t { blanks, number, done } phase;
    bool negative;
    std::uint16_t value;  // the digits so far, modulo 65536
};

// Feeds the next piece of a line to the scan.
void scanCoordinate(CoordinateScan &scan, const char *text, std::size_t length);

// The value of what was scanned: 0 without digits; negative numbers and
// numbers past 65535 wrap modulo 65536 (-1 gives 65535, 70000 gives 4464).
std::uint16_t coordinateValue(const CoordinateScan &scan);

// The value of one whole line of text.
std::uint16_t parseCoordinate(const char *text);

// Runs the dialogue into an empty table. Returns listEnded at an empty north
// entry or at the end of input (a station whose east entry never came is not
// stored), and overLimit after a station completed with the table full: the
// message is written and one character of input taken.
EntryOutcome enterStations(Console &console, StationTable &table);

#endif
