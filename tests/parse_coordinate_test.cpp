// How one entered line becomes a grid value.
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "coordinate.h"
#include "test_support.h"

namespace {

struct ParseCase : TableRow {
    std::string text;
    std::uint16_t value;
};

using ParseCoordinate = testing::TestWithParam<ParseCase>;

TEST_P(ParseCoordinate, GivesTheValue)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(parseCoordinate(c.text.c_str()), c.value);
}

// A line arrives in pieces wherever the input's blocks happen to end: every
// split into two pieces must give the value of the whole.
TEST_P(ParseCoordinate, GivesTheSameValueInAnyTwoPieces)
{
    const ParseCase &c = GetParam();
    for (std::size_t split = 0; split <= c.text.size(); ++split) {
        CoordinateScan scan{};
        scanCoordinate(scan, c.text.data(), split);
        scanCoordinate(scan, c.text.data() + split, c.text.size() - split);
        EXPECT_EQ(coordinateValue(scan), c.value) << "split at " << split;
    }
}

const ParseCase kParseCases[] = {
    {"Digits", "4711", 4711},
    {"Zero", "0", 0},
    {"Largest", "65535", 65535},
    {"EmptyText", "", 0},
    {"JunkAfterDigits", "12abc", 12},
    {"JunkOnly", "abc", 0},
    {"PlusSign", "+5", 5},
    {"MinusOneWraps", "-1", 65535},
    {"MinusZero", "-0", 0},
    {"MostNegative", "-32768", 32768},
    {"PastTheTopWraps", "70000", 4464},
    {"ExactlyTheModulus", "65536", 0},
    {"SpacesAndTabsBefore", " \t \t42", 42},
    {"BlanksThenSign", "  -5", 65531},
    {"BlanksOnly", " \t ", 0},
    {"SecondNumberIgnored", "1 2", 1},
    {"HexPrefixStops", "0x10", 0},
    {"SignThenBlank", "- 5", 0},
    {"TwoSigns", "--5", 0},
    {"MixedSigns", "+-5", 0},
    {"SignAlone", "-", 0},
    {"TrailingSign", "5-", 5},
    {"CarriageReturnIsNoBlank", "\r5", 0},
    {"CarriageReturnAfterDigits", "5\r", 5},
    {"VerticalTabIsNoBlank", "\v5", 0},
    {"LeadingZerosPastTenCharacters", "0000000000042", 42},
    {"FifteenDigits", "999999999999999", 32767},
    {"SixteenDigits", "9999999999999999", 65535},
    {"SeventeenDigits", "12345678901234567", 19335},
    {"TwentyDigits", "12345678901234567890", 2770},
    {"TwoToTheSixtyFourPlusOne", "18446744073709551617", 1},
    {"NegativeLongRun", "-18446744073709551617", 65535},
    {"LongRunOfZerosThenDigits", std::string(5000, '0') + "123", 123},
    {"LongRunOfBlanksThenDigits", std::string(5000, ' ') + "77", 77},
    {"LongRunOfNines", std::string(5000, '9'), 65535},
};

ENCIRCLE_TABLE(ParseCoordinate, kParseCases);

}  // namespace

namespace {

// Long runs of digits are checked 64 bytes at a time: a run must end at its
// first non-digit wherever that falls in a block, a letter or the bytes just
// past '9' and just before '0'.
TEST(ParseCoordinateRun, EndsAtTheFirstNonDigitAnywhereInABlock)
{
    for (char stop : {'x', ':', '/'}) {
        for (std::size_t length = 0; length <= 200; ++length) {
            std::string digits;
            std::uint32_t expected = 0;
            for (std::size_t i = 0; i < length; ++i) {
                char digit = static_cast<char>('1' + i % 9);
                digits += digit;
                expected = (expected * 10 + static_cast<std::uint32_t>(digit - '0')) % 65536;
            }
            std::string line = digits + stop + std::string(70, '7');
            EXPECT_EQ(parseCoordinate(line.c_str()), expected) << "a run of " << length << " ended by " << stop;
        }
    }
}

}  // namespace
