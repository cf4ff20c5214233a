// The DOS runtime's "%f" against this machine's printf, and the radius in
// integers against the double expressions it stands for. Every radius the
// program can print is the square root of an integer n from 0 to 2^31, times
// 256, divided by 1850.
//   format_check sample COUNT         that many radii at random, the
//                                     halfway cases and doubles of every
//                                     exponent
//   format_check all [THREADS]        every radius's text, about 2.1
//                                     billion of them
//   format_check radius-all [THREADS] every radius's bits, from the
//                                     integers and from the doubles
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fixed_format.h"
#include "radius.h"

namespace {

std::atomic<long> differences{0};

void check(double value)
{
    char expected[400];
    char actual[kFixedTextSize];
    std::snprintf(expected, sizeof expected, "%f", value);
    std::size_t length = formatFixed(value, actual);
    if (std::strcmp(expected, actual) != 0 || length != std::strlen(expected)) {
        if (differences++ < 10)
            std::printf("format_check: %.17g: printf gives %s, the runtime %s\n", value, expected, actual);
    }
}

double radius(std::uint64_t n)
{
    return std::sqrt(static_cast<double>(n)) * 256.0 / 1850.0;
}

long sample(long count)
{
    long checked = 0;
    // Ties at the sixth decimal, which go to the even one, and their neighbours.
    for (double tie : {0.0078125, 0.0234375, 0.5, 1.0 / 1024, 1e-6, 5e-7, 2.5e-6, 0.0, -0.0, 9.9999995, 6412.99})
        for (double value : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9)}) {
            check(value);
            ++checked;
        }
    std::mt19937_64 random(20261222);
    for (long i = 0; i < count; ++i) {
        check(radius(random() % (std::uint64_t{1} << 31 | 1)));
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        check(any);
        checked += 2;
    }
    return checked;
}

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void checkBits(std::uint64_t n)
{
    auto sum = static_cast<std::uint32_t>(n);
    std::uint64_t gridUnits = bitsOf(std::sqrt(static_cast<double>(n)));
    std::uint64_t integerGridUnits = squareRootBits(sum);
    std::uint64_t miles = nauticalMilesBits(integerGridUnits);
    if (integerGridUnits != gridUnits || miles != bitsOf(radius(n))) {
        if (differences++ < 10)
            std::printf("format_check: the sum %llu: the integers give %016llx and %016llx, the doubles %016llx and "
                        "%016llx\n",
                        static_cast<unsigned long long>(n), static_cast<unsigned long long>(integerGridUnits),
                        static_cast<unsigned long long>(miles), static_cast<unsigned long long>(gridUnits),
                        static_cast<unsigned long long>(bitsOf(radius(n))));
    }
}

long all(unsigned threads, void (*each)(std::uint64_t))
{
    constexpr std::uint64_t kLast = std::uint64_t{1} << 31;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([t, threads, each] {
            for (std::uint64_t n = t; n <= kLast; n += threads)
                each(n);
        });
    for (auto &worker : workers)
        worker.join();
    return static_cast<long>(kLast + 1);
}

void checkText(std::uint64_t n)
{
    check(radius(n));
}

}  // namespace

int main(int argc, char **argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    long checked;
    if (mode == "sample" && argc == 3) {
        checked = sample(std::atol(argv[2]));
    } else if (mode == "all" || mode == "radius-all") {
        unsigned threads = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::thread::hardware_concurrency();
        checked = all(threads > 0 ? threads : 1, mode == "all" ? checkText : checkBits);
    } else {
        std::fprintf(stderr, "usage: format_check sample COUNT | all [THREADS] | radius-all [THREADS]\n");
        return 2;
    }
    std::printf("format_check: %ld values, %ld differences\n", checked, differences.load());
    return differences == 0 ? 0 : 1;
}
