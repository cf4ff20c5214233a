// The DOS runtime's "%f" against this machine's printf. Every radius the
// program can print is the square root of an integer n from 0 to 2^31, times
// 256, divided by 1850.
//   format_check sample COUNT   that many radii at random, the halfway cases
//                               and doubles of every exponent
//   format_check all [THREADS]  every radius, about 2.1 billion of them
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

long all(unsigned threads)
{
    constexpr std::uint64_t kLast = std::uint64_t{1} << 31;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([t, threads] {
            for (std::uint64_t n = t; n <= kLast; n += threads)
                check(radius(n));
        });
    for (auto &worker : workers)
        worker.join();
    return static_cast<long>(kLast + 1);
}

}  // namespace

int main(int argc, char **argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    long checked;
    if (mode == "sample" && argc == 3) {
        checked = sample(std::atol(argv[2]));
    } else if (mode == "all") {
        unsigned threads = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::thread::hardware_concurrency();
        checked = all(threads > 0 ? threads : 1);
    } else {
        std::fprintf(stderr, "usage: format_check sample COUNT | all [THREADS]\n");
        return 2;
    }
    std::printf("format_check: %ld values, %ld differences from printf\n", checked, differences.load());
    return differences == 0 ? 0 : 1;
}
