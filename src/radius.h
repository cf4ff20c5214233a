// The radius in integers: the bits of the IEEE doubles that the radius's
// floating-point expressions give, rounded to nearest, a tie to even.
#ifndef ENCIRCLE_RADIUS_H
#define ENCIRCLE_RADIUS_H

#include <cstdint>

#include "stations.h"

// The bits of sqrt((double)sum): the distance whose square is sum.
std::uint64_t squareRootBits(std::uint32_t sum);

// The bits of gridUnits * 256.0 / 1850.0, from the bits of gridUnits (0 or
// a positive normal double): the distance in nautical miles.
std::uint64_t nauticalMilesBits(std::uint64_t gridUnitBits);

// A distance as the number that is shown of it, in grid units or in
// nautical miles. The number is stored through the reference: the DOS
// build has no floating-point register to return one in.
void toGridUnits(GridDistance distance, double &gridUnits);
void toNauticalMiles(GridDistance distance, double &nauticalMiles);

#endif
