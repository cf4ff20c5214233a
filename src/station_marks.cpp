#include "station_marks.h"

#include <cstdint>

#include "enclosing_circle.h"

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

bool isAtRadius(const Station &station, const EnclosingCircle &circle)
{
    return distanceFromCenter(station, circle).square == circle.radius.square;
}

int findSuspect(const StationTable &table)
{
    if (table.count < 3)
        return -1;
    std::uint32_t whole = computeEnclosingCircle(table).radius.square;
    int suspect = -1;
    std::uint32_t least = 0;
    bool shared = false;
    for (int i = 0; i < table.count; ++i) {
        std::uint32_t without = computeEnclosingCircle(table, i).radius.square;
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
