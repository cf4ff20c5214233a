// The web edition's entry routine. The page runs the program once for each
// key that enters a line, over every line typed so far, and then asks the
// module, not the screen, for all it draws: where the dialogue is, the
// stations as stored, their rectangle, the circle, which stations lie on
// it, and for each station the circle of the others and whether it is the
// one that does not seem to belong. The page computes none of it.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "encircle.h"
#include "enclosing_circle.h"
#include "platform.h"

namespace {

// Where the dialogue is once the run is over, as the page shows it, by
// name: the page reads the name, not a number that it would have to mirror.
const char *state;

RunRecord record;
EnclosingCircle circle;
StationExtremes extremes;
char text[64];

#define ENCIRCLE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

bool isStation(int index)
{
    return index >= 0 && index < record.table.count;
}

const char *nameOf(Awaiting awaiting)
{
    switch (awaiting) {
    case Awaiting::northEntry:
        return "north";
    case Awaiting::eastEntry:
        return "east";
    case Awaiting::finalKey:
        return "key";
    case Awaiting::nothing:
        break;
    }
    return nullptr;
}

}  // namespace

// The whole program, as main runs it on every other system; its status.
// inputEnds: the page's lines are a file's, whose end ends the input.
// Otherwise the end of the lines typed is where the user is, and the
// dialogue says what it waits for there.
ENCIRCLE_EXPORT(run) int run(int inputEnds)
{
    static Console console;
    StandardStreams streams = setUpSystem();
    openConsole(console, streams.input, streams.output, streams.errors);
    int status = runEncircle(console, record);
    Awaiting at = inputEnds != 0 ? Awaiting::nothing : record.end.inputEndedAt;
    if (at != Awaiting::nothing)
        state = nameOf(at);
    else if (status == 0)
        state = "result";
    else if (record.end.outcome == EntryOutcome::overLimit)
        state = "ended";
    else
        state = "refused";  // input it refused (UTF-16), or a failure: no result
    circle = computeEnclosingCircle(record.table);
    extremes = findExtremes(record.table, -1);
    return status;
}

// The name of where the dialogue is: north, east, key, result, ended or
// refused; its address in the module's memory.
ENCIRCLE_EXPORT(dialogueState) const char *dialogueState()
{
    return state;
}

ENCIRCLE_EXPORT(stationCount) int stationCount()
{
    return record.table.count;
}

// How many stations a list holds.
ENCIRCLE_EXPORT(stationLimit) int stationLimit()
{
    return kStationLimit;
}

ENCIRCLE_EXPORT(stationNorth) int stationNorth(int index)
{
    return isStation(index) ? record.table.stations[index].north : 0;
}

ENCIRCLE_EXPORT(stationEast) int stationEast(int index)
{
    return isStation(index) ? record.table.stations[index].east : 0;
}

ENCIRCLE_EXPORT(northMin) int northMin()
{
    return extremes.northMin;
}

ENCIRCLE_EXPORT(northMax) int northMax()
{
    return extremes.northMax;
}

ENCIRCLE_EXPORT(eastMin) int eastMin()
{
    return extremes.eastMin;
}

ENCIRCLE_EXPORT(eastMax) int eastMax()
{
    return extremes.eastMax;
}

ENCIRCLE_EXPORT(northCenter) int northCenter()
{
    return circle.northCenter;
}

ENCIRCLE_EXPORT(eastCenter) int eastCenter()
{
    return circle.eastCenter;
}

// In grid units.
ENCIRCLE_EXPORT(radius) double radius()
{
    return circle.radius;
}

ENCIRCLE_EXPORT(isAtRadius) int isAtRadius(int index)
{
    return isStation(index) && isAtRadius(record.table.stations[index], circle) ? 1 : 0;
}

// The radius of the circle of the other stations, in grid units.
ENCIRCLE_EXPORT(radiusWithout) double radiusWithout(int index)
{
    return computeEnclosingCircleWithout(record.table, index).radius;
}

// A station's distance from the center, in grid units.
ENCIRCLE_EXPORT(distance) double distance(int index)
{
    double gridUnits = 0.0;
    if (isStation(index))
        distanceFromCenter(record.table.stations[index], circle, gridUnits);
    return gridUnits;
}

ENCIRCLE_EXPORT(suspect) int suspect()
{
    return findSuspect(record.table);
}

// A distance in grid units in nautical miles: for the scale bar.
ENCIRCLE_EXPORT(nauticalMiles) double nauticalMiles(double gridUnits)
{
    double miles = 0.0;
    toNauticalMiles(gridUnits, miles);
    return miles;
}

// A distance in grid units in nautical miles, as the result line writes
// its radius: the text's address in the module's memory.
ENCIRCLE_EXPORT(nauticalMilesText) const char *nauticalMilesText(double gridUnits)
{
    std::snprintf(text, sizeof text, "%f", nauticalMiles(gridUnits));
    return text;
}
