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
#include "platform_web.h"

namespace {

// Where the dialogue is once the run is over, as the page shows it.
enum class DialogueState {
    north = 1,  // waiting for a north entry
    east,       // waiting for an east entry
    key,        // over the limit, waiting for the key that ends the run
    result,     // ended with the result line
    ended,      // ended over the limit: no result
    refused,    // ended on input it refused (UTF-16), or a failure: no result
};

RunRecord record;
EnclosingCircle circle;
StationExtremes extremes;
DialogueState state;
char text[64];

#define ENCIRCLE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

bool isStation(int index)
{
    return index >= 0 && index < record.table.count;
}

}  // namespace

// The whole program, as main runs it on every other system; its status.
// inputEnds: the page's lines are a file's, whose end ends the input.
ENCIRCLE_EXPORT(run) int run(int inputEnds)
{
    static Console console;
    StandardStreams streams = setUpSystem();
    openConsole(console, streams.input, streams.output, streams.errors, kProgramName);
    startPageInput(inputEnds != 0);
    int status = runEncircle(console, record);
    const PageInput &input = readOfPageInput();
    // Where a read found no line left the program stopped at the user: at
    // the key after the limit, or at the prompt that an odd or even count
    // of lines past the stations' own leaves it at.
    if (input.ranOut && record.outcome == EntryOutcome::overLimit)
        state = DialogueState::key;
    else if (input.ranOut)
        state = input.lines > 2L * record.table.count ? DialogueState::east : DialogueState::north;
    else if (status == 0)
        state = DialogueState::result;
    else if (record.outcome == EntryOutcome::overLimit)
        state = DialogueState::ended;
    else
        state = DialogueState::refused;
    circle = computeEnclosingCircle(record.table);
    extremes = findExtremes(record.table, -1);
    return status;
}

ENCIRCLE_EXPORT(dialogueState) int dialogueState()
{
    return static_cast<int>(state);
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
