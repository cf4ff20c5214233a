// The circle around the stations, and the line that reports it.
#ifndef ENCIRCLE_ENCLOSING_CIRCLE_H
#define ENCIRCLE_ENCLOSING_CIRCLE_H

#include "console.h"
#include "stations.h"

// The midpoint of the rectangle that just holds every station (on each axis
// the smallest and greatest value added and halved, rounding down) and the
// greatest distance from it to a station. It is not the smallest circle that
// holds the stations. An empty table gives 16000, 16000 and radius 0.
EnclosingCircle computeEnclosingCircle(const StationTable &table);

// The same circle for every station but the one at index skipped (none: -1).
EnclosingCircle computeEnclosingCircleWithout(const StationTable &table, int skipped);

// The rectangle of every station but the one at index skipped (none: -1).
StationExtremes findExtremes(const StationTable &table, int skipped);

// The square of a station's distance from the circle's center: exact.
std::uint32_t squaredDistance(const Station &station, const EnclosingCircle &circle);

// A station's distance from the circle's center, in grid units, rounded
// once as the radius is.
void distanceFromCenter(const Station &station, const EnclosingCircle &circle, double &gridUnits);

// True where the station lies on the circle: at the radius from its center.
bool isAtRadius(const Station &station, const EnclosingCircle &circle);

// The station that does not seem to belong, as a mistyped value (3000 for
// 300) makes one: in a list of three or more, the one whose removal shrinks
// the radius most, where the radius without it is less than half the radius
// with it, no other's removal shrinks it as much, and one of its values is
// more than three times the greatest of that value among the others. Its
// index, or -1.
int findSuspect(const StationTable &table);

// A distance in grid units in nautical miles, as the result line gives it.
void toNauticalMiles(const double &gridUnits, double &nauticalMiles);

// Writes the result line, with the radius in nautical miles.
void writeResultLine(Console &console, const EnclosingCircle &circle);

#endif
