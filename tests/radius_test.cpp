// The radius in integers against the double expressions it stands for, as
// this machine's floating point computes them: a sample here; every sum of
// squares that stations can give in the DOS tests' long check.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include "radius.h"

namespace {

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void expectTheDoubles(std::uint32_t sum)
{
    double gridUnits = std::sqrt(static_cast<double>(sum));
    ASSERT_EQ(squareRootBits(sum), bitsOf(gridUnits)) << "sum " << sum;
    ASSERT_EQ(nauticalMilesBits(bitsOf(gridUnits)), bitsOf(gridUnits * 256.0 / 1850.0)) << "sum " << sum;
}

// Each square, and its two neighbours, where a root's last bit is decided
// nearest a whole number; the ends of the range.
TEST(IntegerRadius, IsTheDoublesAtSquaresAndTheEnds)
{
    for (std::uint32_t root = 0; root <= 46341; ++root) {
        std::uint32_t square = root * root;
        expectTheDoubles(square);
        expectTheDoubles(square + 1);
        if (square > 0)
            expectTheDoubles(square - 1);
    }
    for (std::uint32_t sum : {0u, 1u, 2u, 3u, 1u << 30, (1u << 31) - 1, 1u << 31, 2u * 32767 * 32767})
        expectTheDoubles(sum);
}

// Sums of two squares as stations give them, each magnitude at most 32768.
TEST(IntegerRadius, IsTheDoublesForRandomStations)
{
    std::mt19937 random(20261225);
    std::uniform_int_distribution<std::uint32_t> magnitude(0, 32768);
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t north = magnitude(random);
        std::uint32_t east = magnitude(random);
        expectTheDoubles(north * north + east * east);
    }
}

// The division by 1850 as the processor's own, for doubles of any size.
TEST(IntegerRadius, DividesAnyDoubleAsTheProcessorDoes)
{
    std::mt19937_64 random(1850);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t exponent = 1023 - 900 + random() % 1800;
        double value = 0.0;
        std::uint64_t bits = exponent << 52 | (random() & ((std::uint64_t{1} << 52) - 1));
        std::memcpy(&value, &bits, sizeof value);
        ASSERT_EQ(nauticalMilesBits(bits), bitsOf(value * 256.0 / 1850.0)) << value;
    }
    EXPECT_EQ(nauticalMilesBits(0), 0u);
}

}  // namespace
