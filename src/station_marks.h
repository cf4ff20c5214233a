// What the page marks of a station beside the circle: that it lies on the
// circle, or that it does not seem to belong.
#ifndef ENCIRCLE_STATION_MARKS_H
#define ENCIRCLE_STATION_MARKS_H

#include "stations.h"

// True where the station lies on the circle: at the radius from its center.
bool isAtRadius(const Station &station, const EnclosingCircle &circle);

// The station that does not seem to belong, as a mistyped value (3000 for
// 300) makes one: in a list of three or more, the one whose removal shrinks
// the radius most, where the radius without it is less than half the radius
// with it, no other's removal shrinks it as much, and one of its values is
// more than three times the greatest of that value among the others. Its
// index, or -1.
int findSuspect(const StationTable &table);

#endif
