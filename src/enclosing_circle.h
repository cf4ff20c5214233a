// The circle around the stations, and the line that reports it.
#ifndef ENCIRCLE_ENCLOSING_CIRCLE_H
#define ENCIRCLE_ENCLOSING_CIRCLE_H

#include "console.h"
#include "stations.h"

// The rectangle that just holds the stations: on each axis the smallest and
// the greatest value.
struct StationExtremes {
    std::uint16_t northMin;
    std::uint16_t northMax;
    std::uint16_t eastMin;
    std::uint16_t eastMax;
};

// Where a computation takes every station, it leaves out none.
constexpr int kNoStationLeftOut = -1;

// The rectangle of the stations, but for the one at index leftOut.
StationExtremes findExtremes(const StationTable &table, int leftOut = kNoStationLeftOut);

// The midpoint of the rectangle that just holds every station (on each axis
// the smallest and greatest value added and halved, rounding down) and the
// greatest distance from it to a station; the station at index leftOut is
// not one of them. It is not the smallest circle that holds the stations.
// An empty table gives 16000, 16000 and radius 0.
EnclosingCircle computeEnclosingCircle(const StationTable &table, int leftOut = kNoStationLeftOut);

// A station's distance from the circle's center.
GridDistance distanceFromCenter(const Station &station, const EnclosingCircle &circle);

// Writes the result line, with the radius in nautical miles.
void writeResultLine(Console &console, const EnclosingCircle &circle);

#endif
