// Slow, obviously correct models of the input rules, for the fuzzers to hold
// the program to.
#ifndef ENCIRCLE_FUZZ_REFERENCE_H
#define ENCIRCLE_FUZZ_REFERENCE_H

#include <cstdint>
#include <string>
#include <vector>

// Blanks, one optional sign, the digits reduced modulo 65536 one by one,
// and the sign applied last.
inline std::uint16_t referenceCoordinate(const std::string &line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        value = (value * 10 + static_cast<std::uint32_t>(line[i] - '0')) % 65536;
    if (negative)
        value = (65536 - value) % 65536;
    return static_cast<std::uint16_t>(value);
}

// The lines of the input: a line feed ends each, a carriage return directly
// before it is dropped, and a last line without one still counts.
inline std::vector<std::string> referenceLines(const std::string &input)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t lineFeed = input.find('\n', start);
        if (lineFeed == std::string::npos) {
            lines.push_back(input.substr(start));
            break;
        }
        std::size_t end = lineFeed;
        if (end > start && input[end - 1] == '\r')
            --end;
        lines.push_back(input.substr(start, end - start));
        start = lineFeed + 1;
    }
    return lines;
}

#endif
