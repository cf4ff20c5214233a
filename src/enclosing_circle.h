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

// Writes the result line, with the radius in nautical miles.
void writeResultLine(Console &console, const EnclosingCircle &circle);

#endif
