// Any bytes as the standard input of the whole program. What must always
// hold: the output is the prompts in their order and then either the result
// line or the over-the-limit message; the exit status goes with it; and the
// printed circle holds every station that was stored.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "console.h"
#include "encircle.h"
#include "reference.h"
#include "station_entry.h"
#include "stations.h"

namespace {

struct Expected {
    std::string prompts;  // every prompt, and the message when over the limit
    std::vector<Station> stations;
    bool overLimit = false;
};

Expected referenceDialogue(const std::string &input)
{
    Expected expected;
    std::vector<std::string> lines = referenceLines(input);
    std::size_t next = 0;
    for (;;) {
        expected.prompts += std::string(kNorthPrompt) + "\n";
        if (next == lines.size() || lines[next].empty())
            return expected;
        std::uint16_t north = referenceCoordinate(lines[next++]);
        expected.prompts += std::string(kEastPrompt) + "\n";
        if (next == lines.size())
            return expected;
        std::uint16_t east = referenceCoordinate(lines[next++]);
        if (expected.stations.size() == kStationLimit) {
            expected.prompts += std::string(kOverLimitMessage) + "\n";
            expected.overLimit = true;
            return expected;
        }
        expected.stations.push_back({north, east});
    }
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void checkResult(const std::string &line, const std::vector<Station> &stations)
{
    unsigned north = 0, east = 0;
    double radius = -1.0;
    int length = 0;
    check(std::sscanf(line.c_str(), "North center = %u; E center = %u; radius = %lf nautical miles.\n%n", &north, &east,
                      &radius, &length) == 3);
    check(static_cast<std::size_t>(length) == line.size());
    check(radius >= 0.0);
    if (stations.empty()) {
        check(north == kEmptyListCenter && east == kEmptyListCenter && radius == 0.0);
        return;
    }
    unsigned northMin = 65535, northMax = 0, eastMin = 65535, eastMax = 0;
    for (const Station &station : stations) {
        northMin = std::min(northMin, unsigned(station.north));
        northMax = std::max(northMax, unsigned(station.north));
        eastMin = std::min(eastMin, unsigned(station.east));
        eastMax = std::max(eastMax, unsigned(station.east));
    }
    check(north == (northMin + northMax) / 2 && east == (eastMin + eastMax) / 2);
    // The printed radius is rounded to six decimals: allow half of the last.
    double reach = (radius + 0.5e-6) * kNauticalMileDivisor / kNauticalMileMultiplier + 1e-9;
    for (const Station &station : stations) {
        double dn = double(station.north) - double(north);
        double de = double(station.east) - double(east);
        check(std::sqrt(dn * dn + de * de) <= reach);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Console console;
    static int input = memfd_create("dialogue-input", MFD_CLOEXEC);
    check(input >= 0);
    check(ftruncate(input, 0) == 0);
    check(pwrite(input, data, size, 0) == static_cast<ssize_t>(size));
    check(lseek(input, 0, SEEK_SET) == 0);

    char *output = nullptr, *errors = nullptr;
    std::size_t outputSize = 0, errorsSize = 0;
    std::FILE *out = open_memstream(&output, &outputSize);
    std::FILE *err = open_memstream(&errors, &errorsSize);
    openConsole(console, input, out, err);
    int status = runEncircle(console);
    std::fclose(err);

    std::string written(output, outputSize);
    Expected expected = referenceDialogue(std::string(reinterpret_cast<const char *>(data), size));
    check(errorsSize == 0);
    check(written.compare(0, expected.prompts.size(), expected.prompts) == 0);
    if (expected.overLimit) {
        check(status == 1);
        check(written.size() == expected.prompts.size());
    } else {
        check(status == 0);
        checkResult(written.substr(expected.prompts.size()), expected.stations);
    }
    std::free(output);
    std::free(errors);
    return 0;
}
