#include "station_entry.h"

#include "coordinate.h"

namespace {

const char kNorthPrompt[] = "North coordinate (ENT to quit)";
const char kEastPrompt[] = "East coordinate";
const char kOverLimitMessage[] = "Over the limit of input stations; hit any key";

enum class Entry { value, empty, endOfInput };

// Reads one line and scans it as the pieces arrive, so that a line of any
// length costs no more memory than a short one.
Entry readEntry(Console &console, std::uint16_t &value)
{
    LinePiece piece;
    if (!readLinePiece(console, piece))
        return Entry::endOfInput;
    CoordinateScan scan{};
    bool empty = true;
    for (;;) {
        empty = empty && piece.length == 0;
        scanCoordinate(scan, piece.text, piece.length);
        if (piece.last)
            break;
        // A read or write that fails inside a line ends the run there.
        if (!readLinePiece(console, piece))
            return Entry::endOfInput;
    }
    value = coordinateValue(scan);
    return empty ? Entry::empty : Entry::value;
}

}  // namespace

EntryEnd enterStations(Console &console, StationTable &table)
{
    for (;;) {
        writeLine(console, kNorthPrompt);
        Station station;
        Entry north = readEntry(console, station.north);
        if (north != Entry::value)
            return {EntryOutcome::listEnded, north == Entry::endOfInput ? Awaiting::northEntry : Awaiting::nothing};
        writeLine(console, kEastPrompt);
        if (readEntry(console, station.east) == Entry::endOfInput)
            return {EntryOutcome::listEnded, Awaiting::eastEntry};
        if (table.count == kStationLimit) {
            writeLine(console, kOverLimitMessage);
            bool keyed = takeFinalKey(console);
            return {EntryOutcome::overLimit, keyed ? Awaiting::nothing : Awaiting::finalKey};
        }
        table.stations[table.count] = station;
        ++table.count;
    }
}
