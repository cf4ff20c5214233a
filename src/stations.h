// Shared types and limits of encircle: the stations as entered, the table that
// holds them, and the circle computed from them.
#ifndef ENCIRCLE_STATIONS_H
#define ENCIRCLE_STATIONS_H

#include <cstdint>

// The table holds this many stations; completing one more is refused.
constexpr int kStationLimit = 50;

// One grid unit is 256/1850 of a nautical mile. The radius is multiplied by
// 256 (2^8, exact) and then divided by 1850, rounded once. 256/1850 folded
// into one constant is itself rounded, and of the radii that stations can
// give, 17 would then print one millionth off: the stations (9410, 6528)
// and (30590, 33472), 17136.011321 grid units from their center, would give
// 2371.253459 nautical miles in place of 2371.253458.
constexpr int kNauticalMileMultiplierShift = 8;
constexpr std::uint32_t kNauticalMileDivisor = 1850;

// With no stations both centers are this value.
constexpr std::uint16_t kEmptyListCenter = 16000;

// One station as typed at the two prompts.
struct Station {
    std::uint16_t north;
    std::uint16_t east;
};

// The stations in entry order; only the first count entries are stations.
struct StationTable {
    Station stations[kStationLimit];
    std::int16_t count;
};

// A distance on the grid, held as its square: the sum of the squares of its
// north and east parts, an exact integer of at most 2^31. Distances compare
// exactly so; a number is made of one only where it is shown.
struct GridDistance {
    std::uint32_t square;
};

// The center of the rectangle that just holds every station, and the greatest
// distance from it to a station, in grid units.
struct EnclosingCircle {
    std::uint16_t northCenter;
    std::uint16_t eastCenter;
    GridDistance radius;
};

#endif
