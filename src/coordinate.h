// How a line of text becomes a grid value. The scan takes the line in pieces
// as they arrive, so a line of any length costs no more memory than a short
// one.
#ifndef ENCIRCLE_COORDINATE_H
#define ENCIRCLE_COORDINATE_H

#include <cstddef>
#include <cstdint>

// A coordinate read from text that arrives in pieces: blanks, at most one sign
// directly before the digits, then the digits; the first other character ends
// the number. Start from a value-initialised scan.
struct CoordinateScan {
    enum Phase : std::uint8_t { blanks, number, done } phase;
    bool negative;
    std::uint16_t value;  // the digits so far, modulo 65536
};

// Feeds the next piece of a line to the scan.
void scanCoordinate(CoordinateScan &scan, const char *text, std::size_t length);

// The value of what was scanned: 0 without digits; negative numbers and
// numbers past 65535 wrap modulo 65536 (-1 gives 65535, 70000 gives 4464).
std::uint16_t coordinateValue(const CoordinateScan &scan);

// The value of one whole line of text.
std::uint16_t parseCoordinate(const char *text);

#endif
