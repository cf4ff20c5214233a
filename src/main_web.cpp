// The web edition's entry routine. The page runs the program once for each
// key that enters a line, over every line typed so far, and then asks the
// module, not the screen, for all it draws: where the dialogue is, the
// stations as stored, their rectangle, the circle, which stations lie on
// it, and for each station the circle of the others and whether it is the
// one that does not seem to belong. The page computes none of it, and every
// number it writes is the module's text.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "encircle.h"
#include "enclosing_circle.h"
#include "platform.h"
#include "radius.h"
#include "station_marks.h"

namespace {

// Where the dialogue is once the run is over, as the page shows it, by
// name: the page reads the name, not a number that it would have to mirror.
const char *state;

RunRecord record;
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

// A number as the result line writes its radius: the text's address in the
// module's memory.
const char *numberText(double value)
{
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// A distance in nautical miles, as text.
const char *milesText(GridDistance distance)
{
    double miles = 0.0;
    toNauticalMiles(distance, miles);
    return numberText(miles);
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

// The greatest value a station can have.
ENCIRCLE_EXPORT(gridMax) int gridMax()
{
    return UINT16_MAX;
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
    return record.extremes.northMin;
}

ENCIRCLE_EXPORT(northMax) int northMax()
{
    return record.extremes.northMax;
}

ENCIRCLE_EXPORT(eastMin) int eastMin()
{
    return record.extremes.eastMin;
}

ENCIRCLE_EXPORT(eastMax) int eastMax()
{
    return record.extremes.eastMax;
}

// 1 where the list has a circle: not over the limit.
ENCIRCLE_EXPORT(hasCircle) int hasCircle()
{
    return record.end.outcome == EntryOutcome::listEnded ? 1 : 0;
}

ENCIRCLE_EXPORT(northCenter) int northCenter()
{
    return record.circle.northCenter;
}

ENCIRCLE_EXPORT(eastCenter) int eastCenter()
{
    return record.circle.eastCenter;
}

// In grid units, to draw.
ENCIRCLE_EXPORT(radius) double radius()
{
    double gridUnits = 0.0;
    toGridUnits(record.circle.radius, gridUnits);
    return gridUnits;
}

// The radius in grid units as text, written as the result line writes a
// number.
ENCIRCLE_EXPORT(radiusGridUnitsText) const char *radiusGridUnitsText()
{
    return numberText(radius());
}

// The radius in nautical miles, as the result line gives it.
ENCIRCLE_EXPORT(radiusText) const char *radiusText()
{
    return milesText(record.circle.radius);
}

// The radius of the circle of the other stations, in nautical miles.
ENCIRCLE_EXPORT(radiusWithoutText) const char *radiusWithoutText(int index)
{
    return milesText(isStation(index) ? computeEnclosingCircle(record.table, index).radius : GridDistance{0});
}

// A station's distance from the center, in nautical miles.
ENCIRCLE_EXPORT(distanceText) const char *distanceText(int index)
{
    return milesText(isStation(index) ? distanceFromCenter(record.table.stations[index], record.circle)
                                      : GridDistance{0});
}

ENCIRCLE_EXPORT(isAtRadius) int isAtRadius(int index)
{
    return isStation(index) && isAtRadius(record.table.stations[index], record.circle) ? 1 : 0;
}

ENCIRCLE_EXPORT(suspect) int suspect()
{
    return findSuspect(record.table);
}

// How many nautical miles a grid unit is: for the scale bar.
ENCIRCLE_EXPORT(nauticalMilesPerGridUnit) double nauticalMilesPerGridUnit()
{
    double miles = 0.0;
    toNauticalMiles(GridDistance{1}, miles);
    return miles;
}
