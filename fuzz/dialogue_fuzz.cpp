// Any bytes as the standard input of the whole program. What must always
// hold: the output is the prompts in their order and then either the result
// line or the over-the-limit message (or, for UTF-16 text, the first prompt
// and a reason); the exit status goes with it; and the printed circle holds
// every station that was stored.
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
#include "stations.h"

namespace {

// The program's texts, as the model writes them: its own, so that a change
// to the program's is a difference the fuzzer finds.
const char kNorthPrompt[] = "North coordinate (ENT to quit)";
const char kEastPrompt[] = "East coordinate";
const char kOverLimitMessage[] = "Over the limit of input stations; hit any key";

struct Expected {
    std::string prompts;  // every prompt, and the message when over the limit
    std::vector<Station> stations;
    bool overLimit = false;
    bool refused = false;  // UTF-16 text: the first prompt, then a reason
};

Expected referenceDialogue(std::string input)
{
    Expected expected;
    // A UTF-8 byte-order mark at the start is no part of the first entry; a
    // UTF-16 one refuses the input.
    if (input.compare(0, 3, "\xef\xbb\xbf") == 0) {
        input.erase(0, 3);
    } else if (input.compare(0, 2, "\xff\xfe") == 0 || input.compare(0, 2, "\xfe\xff") == 0) {
        expected.prompts = std::string(kNorthPrompt) + "\n";
        expected.refused = true;
        return expected;
    }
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

std::string contentsOf(int fd)
{
    std::string bytes;
    char block[65536];
    ssize_t n;
    for (off_t at = 0; (n = pread(fd, block, sizeof block, at)) > 0; at += n)
        bytes.append(block, static_cast<std::size_t>(n));
    return bytes;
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
    double reach = (radius + 0.5e-6) * 1850.0 / 256.0 + 1e-9;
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

    static int output = memfd_create("dialogue-output", MFD_CLOEXEC);
    static int errors = memfd_create("dialogue-errors", MFD_CLOEXEC);
    check(output >= 0 && errors >= 0);
    check(ftruncate(output, 0) == 0 && ftruncate(errors, 0) == 0);
    check(lseek(output, 0, SEEK_SET) == 0 && lseek(errors, 0, SEEK_SET) == 0);
    // The console closes the output it is given: give it a descriptor of its own.
    openConsole(console, input, dup(output), errors);
    int status = runEncircle(console);

    std::string written = contentsOf(output);
    Expected expected = referenceDialogue(std::string(reinterpret_cast<const char *>(data), size));
    check((lseek(errors, 0, SEEK_END) != 0) == expected.refused);
    check(written.compare(0, expected.prompts.size(), expected.prompts) == 0);
    if (expected.refused) {
        check(status == 1);
        check(written.size() == expected.prompts.size());
    } else if (expected.overLimit) {
        check(status == 1);
        check(written.size() == expected.prompts.size());
    } else {
        check(status == 0);
        checkResult(written.substr(expected.prompts.size()), expected.stations);
    }
    return 0;
}
