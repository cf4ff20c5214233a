#include "coordinate.h"

#include <cstring>

namespace {

bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

// The end of the run of digits that starts at p. A long run is checked a
// block of bytes at a time: the greatest of (byte - '0') over a block is a
// loop the compiler turns into vector instructions, and it is at most 9 only
// when every byte is a digit, so a long line is read at memory speed.
const char *endOfDigits(const char *p, const char *end)
{
    constexpr int kBlock = 64;
    while (end - p >= kBlock) {
        unsigned char greatest = 0;
        for (int i = 0; i < kBlock; ++i) {
            auto offset = static_cast<unsigned char>(p[i] - '0');
            greatest = offset > greatest ? offset : greatest;
        }
        if (greatest > 9)
            break;
        p += kBlock;
    }
    while (p < end && isDigit(*p))
        ++p;
    return p;
}

}  // namespace

void scanCoordinate(CoordinateScan &scan, const char *text, std::size_t length)
{
    const char *p = text;
    const char *end = text + length;
    while (p < end && scan.phase != CoordinateScan::done) {
        if (scan.phase == CoordinateScan::blanks) {
            while (p < end && (*p == ' ' || *p == '\t'))
                ++p;
            if (p == end)
                return;
            if (*p == '+' || *p == '-') {
                scan.negative = *p == '-';
                ++p;
            }
            scan.phase = CoordinateScan::number;
            continue;
        }
        const char *digits = p;
        p = endOfDigits(p, end);
        // 10^16 is a multiple of 65536, so only the last 16 digits of a run
        // can change the value.
        if (p - digits >= 16) {
            scan.value = 0;
            digits = p - 16;
        }
        for (; digits < p; ++digits)
            scan.value = static_cast<std::uint16_t>(scan.value * 10 + (*digits - '0'));
        if (p < end)
            scan.phase = CoordinateScan::done;
    }
}

std::uint16_t coordinateValue(const CoordinateScan &scan)
{
    return scan.negative ? static_cast<std::uint16_t>(0u - scan.value) : scan.value;
}

std::uint16_t parseCoordinate(const char *text)
{
    CoordinateScan scan{};
    scanCoordinate(scan, text, std::strlen(text));
    return coordinateValue(scan);
}
