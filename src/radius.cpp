// Every build takes the radius this one way, with no floating-point
// instruction: an MS-DOS PC with no math coprocessor (a 386SX, a 486SX)
// runs the same code as every other system, and prints the same digits.
// The integers hold the bits that the double expressions would give, so
// the result line's "%f" is the same on every system; a test compares them
// with those expressions over every sum of squares that stations can give.
// Only 32-bit division is used: a 16-bit target has no 64-bit one.
#include "radius.h"

#include <cstring>

namespace {

constexpr int kFractionBits = 52;
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << kFractionBits;
constexpr int kExponentBias = 1023;

// A double from its 53-bit mantissa, leading bit included, and the power
// of two of that leading bit. A mantissa rounded up to 2^53 moves up one
// power.
std::uint64_t doubleBits(std::uint64_t mantissa, int power)
{
    if (mantissa == kLeadingBit << 1) {
        mantissa >>= 1;
        ++power;
    }
    return static_cast<std::uint64_t>(power + kExponentBias) << kFractionBits | (mantissa - kLeadingBit);
}

void storeBits(std::uint64_t bits, double &value)
{
    std::memcpy(&value, &bits, sizeof bits);
}

}  // namespace

std::uint64_t squareRootBits(std::uint32_t sum)
{
    if (sum == 0)
        return 0;
    // Digit by digit: each bit of the root takes two bits of the sum, then
    // two zero bits for each bit after the point, until the root has 53.
    std::uint64_t root = 0;
    std::uint64_t remainder = 0;
    int bitsAfterPoint = 0;
    for (int pair = 15; pair >= 0 || root < kLeadingBit; --pair) {
        std::uint32_t next = 0;
        if (pair >= 0)
            next = (sum >> (2 * pair)) & 3;
        else
            ++bitsAfterPoint;
        remainder = remainder << 2 | next;
        std::uint64_t trial = root << 2 | 1;
        root <<= 1;
        if (remainder >= trial) {
            remainder -= trial;
            root |= 1;
        }
    }
    // The root goes up when the exact one is past root + 1/2, that is when
    // the remainder is past root; a square root of an integer is never
    // halfway.
    if (remainder > root)
        ++root;
    return doubleBits(root, kFractionBits - bitsAfterPoint);
}

std::uint64_t nauticalMilesBits(std::uint64_t gridUnitBits)
{
    if (gridUnitBits == 0)
        return 0;
    std::uint64_t mantissa = (gridUnitBits & (kLeadingBit - 1)) | kLeadingBit;
    // Times 256 first, exactly: a power of two is only the exponent.
    int power = static_cast<int>(gridUnitBits >> kFractionBits) - kExponentBias + kNauticalMileMultiplierShift;

    // Then mantissa * 2^14 / 1850 by long division, 16 bits at a time: a
    // quotient of 56 or 57 bits, and the remainder.
    static_assert(kNauticalMileDivisor > 1024 && kNauticalMileDivisor < 2048, "2^14 gives 53 bits and more");
    constexpr std::uint32_t kDivisor = kNauticalMileDivisor;
    std::uint64_t quotient = 0;
    std::uint32_t rest = 0;
    for (int shift = 48; shift >= 0; shift -= 16) {
        std::uint32_t part = rest << 16 | (static_cast<std::uint32_t>(mantissa >> shift) & 0xffff);
        quotient = quotient << 16 | part / kDivisor;
        rest = part % kDivisor;
    }
    std::uint32_t tail = rest << 14;
    quotient = quotient << 14 | tail / kDivisor;
    rest = tail % kDivisor;

    // Rounded to 53 bits, to nearest, a tie to even.
    int dropped = (quotient >> 56) != 0 ? 4 : 3;
    std::uint64_t kept = quotient >> dropped;
    std::uint64_t below = quotient & ((std::uint64_t{1} << dropped) - 1);
    std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (below > half || (below == half && (rest != 0 || (kept & 1) != 0)))
        ++kept;
    return doubleBits(kept, power + dropped - 14);
}

void toGridUnits(GridDistance distance, double &gridUnits)
{
    storeBits(squareRootBits(distance.square), gridUnits);
}

void toNauticalMiles(GridDistance distance, double &nauticalMiles)
{
    storeBits(nauticalMilesBits(squareRootBits(distance.square)), nauticalMiles);
}
