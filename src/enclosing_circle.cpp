#include "enclosing_circle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

const char kResultPattern[] = "North center = %u; E center = %u; radius = %f nautical miles.\n";

std::uint16_t midpoint(std::uint16_t low, std::uint16_t high)
{
    // Added in int, so a sum past 65535 does not wrap.
    return static_cast<std::uint16_t>((low + high) / 2);
}

}  // namespace

EnclosingCircle computeEnclosingCircle(const StationTable &table)
{
    if (table.count == 0)
        return {kEmptyListCenter, kEmptyListCenter, 0.0};

    std::uint16_t northMin = UINT16_MAX;
    std::uint16_t northMax = 0;
    std::uint16_t eastMin = UINT16_MAX;
    std::uint16_t eastMax = 0;
    for (int i = 0; i < table.count; ++i) {
        const Station &station = table.stations[i];
        if (station.north > northMax)
            northMax = station.north;
        if (station.east > eastMax)
            eastMax = station.east;
        if (station.north < northMin)
            northMin = station.north;
        if (station.east < eastMin)
            eastMin = station.east;
    }

    EnclosingCircle circle = {midpoint(northMin, northMax), midpoint(eastMin, eastMax), 0.0};
    for (int i = 0; i < table.count; ++i) {
        const Station &station = table.stations[i];
        std::int64_t north = station.north - circle.northCenter;
        std::int64_t east = station.east - circle.eastCenter;
        // The sum of squares is an exact integer (at most 2^31), so the square
        // root is the only rounding, as std::hypot does not promise.
        double distance = std::sqrt(static_cast<double>(east * east + north * north));
        if (distance > circle.radius)
            circle.radius = distance;
    }
    return circle;
}

void writeResultLine(Console &console, const EnclosingCircle &circle)
{
    double nauticalMiles = circle.radius * kNauticalMileMultiplier / kNauticalMileDivisor;
    char line[128];
    std::snprintf(line, sizeof line, kResultPattern, static_cast<unsigned>(circle.northCenter),
                  static_cast<unsigned>(circle.eastCenter), nauticalMiles);
    writeText(console, line);
}
