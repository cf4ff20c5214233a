#include "enclosing_circle.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "radius.h"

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
    // The greatest distance is taken on its exact square, at most 2^31: the
    // rounded square root keeps the order, and an equal distance leaves the
    // radius as it was.
    std::uint32_t greatest = 0;
    for (int i = 0; i < table.count; ++i) {
        const Station &station = table.stations[i];
        std::int32_t north = station.north - circle.northCenter;
        std::int32_t east = station.east - circle.eastCenter;
        auto sum = static_cast<std::uint32_t>(north * north) + static_cast<std::uint32_t>(east * east);
        if (sum > greatest)
            greatest = sum;
    }
    std::uint64_t bits = squareRootBits(greatest);
    std::memcpy(&circle.radius, &bits, sizeof bits);
    return circle;
}

void writeResultLine(Console &console, const EnclosingCircle &circle)
{
    std::uint64_t gridUnits = 0;
    std::memcpy(&gridUnits, &circle.radius, sizeof gridUnits);
    std::uint64_t bits = nauticalMilesBits(gridUnits);
    double nauticalMiles = 0.0;
    std::memcpy(&nauticalMiles, &bits, sizeof bits);
    char line[128];
    std::snprintf(line, sizeof line, kResultPattern, static_cast<unsigned>(circle.northCenter),
                  static_cast<unsigned>(circle.eastCenter), nauticalMiles);
    writeText(console, line);
}
