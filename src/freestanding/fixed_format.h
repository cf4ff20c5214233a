// Fixed-point formatting of a double, as printf's "%f" writes it. It uses
// 16-bit limbs in 32-bit arithmetic alone: a 16-bit target has no 64-bit
// division.
#ifndef ENCIRCLE_FREESTANDING_FIXED_FORMAT_H
#define ENCIRCLE_FREESTANDING_FIXED_FORMAT_H

#include <cstddef>

// Room for any double: 309 integer digits, the point, six decimals, a sign.
constexpr std::size_t kFixedTextSize = 320;

// Writes value with six decimals: the exact binary value rounded half to
// even, "inf" and "nan" for the values that are no number. Returns the
// length; text gets a terminating NUL.
std::size_t formatFixed(double value, char (&text)[kFixedTextSize]);

#endif
