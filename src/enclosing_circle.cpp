/*
 * Bounds the stations with a rectangle, centers the circle on its midpoint, then passes over the
 * table again for the greatest distance, which can be measured only once the center is known.
 * Distances stay exact integer squares until the radius is converted for the result line.
 */
#include "enclosing_circle.h"

#include <cstdint>
#include <cstdio>

#include "radius.h"

namespace {

const char kResultPattern[] = "North center = %u; E center = %u; radius = %f nautical miles.\n";

std::uint16_t midpoint(std::uint16_t low, std::uint16_t high)
{
    // Added in int, so a sum past 65535 does not wrap.
    return static_cast<std::uint16_t>((low + high) / 2);
}

}  // namespace

StationExtremes findExtremes(const StationTable &table, int leftOut)
{
    // Starts inside out, so the first station taken becomes both bounds on each axis.
    StationExtremes extremes = {UINT16_MAX, 0, UINT16_MAX, 0};
    for (int i = 0; i < table.count; ++i) {
        if (i == leftOut)
            continue;
        const Station &station = table.stations[i];
        if (station.north > extremes.northMax)
            extremes.northMax = station.north;
        if (station.east > extremes.eastMax)
            extremes.eastMax = station.east;
        if (station.north < extremes.northMin)
            extremes.northMin = station.north;
        if (station.east < extremes.eastMin)
            extremes.eastMin = station.east;
    }
    return extremes;
}

GridDistance distanceFromCenter(const Station &station, const EnclosingCircle &circle)
{
    std::int32_t north = station.north - circle.northCenter;
    std::int32_t east = station.east - circle.eastCenter;
    // For a station within the rectangle each difference is at most 32768, so the sum can reach
    // 2^31: too large for int32_t, but not for uint32_t.
    return {static_cast<std::uint32_t>(north * north) + static_cast<std::uint32_t>(east * east)};
}

EnclosingCircle computeEnclosingCircle(const StationTable &table, int leftOut)
{
    // Without this return the untouched extremes, 65535 and 0, would give a center of 32767.
    if (table.count == 0 || (table.count == 1 && leftOut == 0))
        return {kEmptyListCenter, kEmptyListCenter, {0}};
    StationExtremes extremes = findExtremes(table, leftOut);
    // Stations (0, 0) and (3, 4) give center (1, 2) and squares 5 and 8, so 8 is kept.
    EnclosingCircle circle = {
        midpoint(extremes.northMin, extremes.northMax), midpoint(extremes.eastMin, extremes.eastMax), {0}};
    // The greatest distance is taken on its exact square: an equal distance
    // leaves the radius as it was.
    for (int i = 0; i < table.count; ++i) {
        GridDistance distance = distanceFromCenter(table.stations[i], circle);
        if (i != leftOut && distance.square > circle.radius.square)
            circle.radius = distance;
    }
    return circle;
}

void writeResultLine(Console &console, const EnclosingCircle &circle)
{
    double nauticalMiles = 0.0;
    toNauticalMiles(circle.radius, nauticalMiles);
    char line[128];
    std::snprintf(line, sizeof line, kResultPattern, static_cast<unsigned>(circle.northCenter),
                  static_cast<unsigned>(circle.eastCenter), nauticalMiles);
    // The pattern holds its own '\n', which writeText turns into the system's line end.
    writeText(console, line);
}
