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

// A double is handled as its bits: the radius is made in integers, and
// the DOS build has no floating-point registers to pass one in.
void storeBits(std::uint64_t bits, double &value)
{
    std::memcpy(&value, &bits, sizeof bits);
}

std::uint64_t bitsOf(const double &value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

StationExtremes findExtremes(const StationTable &table, int skipped)
{
    StationExtremes extremes = {UINT16_MAX, 0, UINT16_MAX, 0};
    for (int i = 0; i < table.count; ++i) {
        if (i == skipped)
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

std::uint32_t squaredDistance(const Station &station, const EnclosingCircle &circle)
{
    std::int32_t north = station.north - circle.northCenter;
    std::int32_t east = station.east - circle.eastCenter;
    return static_cast<std::uint32_t>(north * north) + static_cast<std::uint32_t>(east * east);
}

namespace {

// The circle without the station skipped (-1: with every one), and the
// square of its radius. The greatest distance is taken on its exact square,
// at most 2^31: the rounded square root keeps the order, and an equal
// distance leaves the radius as it was.
EnclosingCircle circleOf(const StationTable &table, int skipped, std::uint32_t &greatest)
{
    greatest = 0;
    if (table.count == 0 || (table.count == 1 && skipped == 0))
        return {kEmptyListCenter, kEmptyListCenter, 0.0};
    StationExtremes extremes = findExtremes(table, skipped);
    EnclosingCircle circle = {midpoint(extremes.northMin, extremes.northMax),
                              midpoint(extremes.eastMin, extremes.eastMax), 0.0};
    for (int i = 0; i < table.count; ++i) {
        std::uint32_t sum = squaredDistance(table.stations[i], circle);
        if (i != skipped && sum > greatest)
            greatest = sum;
    }
    storeBits(squareRootBits(greatest), circle.radius);
    return circle;
}

}  // namespace

EnclosingCircle computeEnclosingCircle(const StationTable &table)
{
    return computeEnclosingCircleWithout(table, -1);
}

EnclosingCircle computeEnclosingCircleWithout(const StationTable &table, int skipped)
{
    std::uint32_t greatest = 0;
    return circleOf(table, skipped, greatest);
}

void distanceFromCenter(const Station &station, const EnclosingCircle &circle, double &gridUnits)
{
    storeBits(squareRootBits(squaredDistance(station, circle)), gridUnits);
}

bool isAtRadius(const Station &station, const EnclosingCircle &circle)
{
    // Two sums of squares below 2^31 never share a rounded square root.
    return squareRootBits(squaredDistance(station, circle)) == bitsOf(circle.radius);
}

namespace {

// True where a value of the station is more than three times the greatest of
// that value among the other stations: what a digit too many makes of it
// (3000 for 300), and what values spread over one grid seldom are.
bool hasAValueTooLarge(const StationTable &table, int index)
{
    StationExtremes others = findExtremes(table, index);
    const Station &station = table.stations[index];
    return station.north > 3U * others.northMax || station.east > 3U * others.eastMax;
}

}  // namespace

int findSuspect(const StationTable &table)
{
    if (table.count < 3)
        return -1;
    std::uint32_t whole = 0;
    circleOf(table, -1, whole);
    int suspect = -1;
    std::uint32_t least = 0;
    bool shared = false;
    for (int i = 0; i < table.count; ++i) {
        std::uint32_t without = 0;
        circleOf(table, i, without);
        if (suspect < 0 || without < least) {
            suspect = i;
            least = without;
            shared = false;
        } else if (without == least) {
            shared = true;
        }
    }
    // Less than half the radius: four times the square is less than the
    // whole square, in exact integers.
    if (shared || std::uint64_t{least} * 4 >= whole || !hasAValueTooLarge(table, suspect))
        return -1;
    return suspect;
}

void toNauticalMiles(const double &gridUnits, double &nauticalMiles)
{
    storeBits(nauticalMilesBits(bitsOf(gridUnits)), nauticalMiles);
}

void writeResultLine(Console &console, const EnclosingCircle &circle)
{
    double nauticalMiles = 0.0;
    toNauticalMiles(circle.radius, nauticalMiles);
    char line[128];
    std::snprintf(line, sizeof line, kResultPattern, static_cast<unsigned>(circle.northCenter),
                  static_cast<unsigned>(circle.eastCenter), nauticalMiles);
    writeText(console, line);
}
