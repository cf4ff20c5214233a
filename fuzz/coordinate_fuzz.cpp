// Any bytes as one line: the value is the reference's, read whole or in two
// pieces split anywhere.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "coordinate.h"
#include "reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string line(reinterpret_cast<const char *>(data), size);
    std::uint16_t expected = referenceCoordinate(line);

    // As text the line ends at its first NUL, which ends a number anyway.
    if (parseCoordinate(line.c_str()) != expected)
        std::abort();

    std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    CoordinateScan scan{};
    scanCoordinate(scan, line.data(), split);
    scanCoordinate(scan, line.data() + split, size - split);
    if (coordinateValue(scan) != expected)
        std::abort();
    return 0;
}
