#include "fixed_format.h"

#include <cstdint>
#include <cstring>

namespace {

// A double's 53-bit mantissa times 10^6 shifted by its exponent needs up to
// 1044 bits.
constexpr int kLimbs = 68;

struct Number {
    std::uint32_t limbs[kLimbs];  // 16 bits each, least significant first
    int length;
};

void multiplySmall(Number &n, std::uint32_t factor)  // factor below 65536
{
    std::uint32_t carry = 0;
    for (int i = 0; i < n.length; ++i) {
        std::uint32_t product = n.limbs[i] * factor + carry;
        n.limbs[i] = product & 0xffff;
        carry = product >> 16;
    }
    while (carry != 0) {
        n.limbs[n.length++] = carry & 0xffff;
        carry >>= 16;
    }
}

int bitAt(const Number &n, int bit)
{
    int limb = bit / 16;
    return limb < n.length ? static_cast<int>((n.limbs[limb] >> (bit % 16)) & 1) : 0;
}

bool anyBitBelow(const Number &n, int bit)
{
    for (int i = 0; i < n.length && i * 16 < bit; ++i) {
        std::uint32_t below = bit - i * 16 >= 16 ? 0xffff : (1u << (bit - i * 16)) - 1;
        if ((n.limbs[i] & below) != 0)
            return true;
    }
    return false;
}

// n shifted by count bits: left for a positive count, right for a negative.
void shift(Number &n, int count)
{
    Number shifted{};
    for (int bit = count < 0 ? -count : 0; bit < n.length * 16; ++bit)
        if (bitAt(n, bit) != 0)
            shifted.limbs[(bit + count) / 16] |= 1u << ((bit + count) % 16);
    shifted.length = count < 0 ? n.length : n.length + count / 16 + 1;
    n = shifted;
}

void addOne(Number &n)
{
    for (int i = 0; i < n.length; ++i) {
        if (++n.limbs[i] <= 0xffff)
            return;
        n.limbs[i] = 0;
    }
    n.limbs[n.length++] = 1;
}

// Divides n by 10000 and returns the remainder.
std::uint32_t divideBy10000(Number &n)
{
    std::uint32_t remainder = 0;
    for (int i = n.length - 1; i >= 0; --i) {
        std::uint32_t part = (remainder << 16) | n.limbs[i];
        n.limbs[i] = part / 10000;
        remainder = part % 10000;
    }
    while (n.length > 0 && n.limbs[n.length - 1] == 0)
        --n.length;
    return remainder;
}

}  // namespace

std::size_t formatFixed(double value, char (&text)[kFixedTextSize])
{
    std::uint32_t word[2];
    std::memcpy(word, &value, sizeof word);  // little-endian, as on DOS and wasm32
    bool negative = (word[1] >> 31) != 0;
    int exponent = static_cast<int>((word[1] >> 20) & 0x7ff);
    std::uint32_t high = word[1] & 0xfffff;
    std::size_t length = 0;
    if (negative)
        text[length++] = '-';
    if (exponent == 0x7ff) {
        for (const char *name = high != 0 || word[0] != 0 ? "nan" : "inf"; *name != '\0'; ++name)
            text[length++] = *name;
        text[length] = '\0';
        return length;
    }
    // value = mantissa * 2^(exponent - 1075), the mantissa an integer.
    Number n{};
    n.limbs[0] = word[0] & 0xffff;
    n.limbs[1] = word[0] >> 16;
    n.limbs[2] = high & 0xffff;
    n.limbs[3] = (high >> 16) | (exponent != 0 ? 0x10 : 0);
    n.length = 4;
    int power = (exponent != 0 ? exponent : 1) - 1075;
    multiplySmall(n, 1000);
    multiplySmall(n, 1000);
    if (power >= 0) {
        shift(n, power);
    } else {
        // Rounded to the nearest millionth, a tie to the even one.
        bool half = bitAt(n, -power - 1) != 0;
        bool beyondHalf = anyBitBelow(n, -power - 1);
        shift(n, power);
        if (half && (beyondHalf || bitAt(n, 0) != 0))
            addOne(n);
    }
    while (n.length > 0 && n.limbs[n.length - 1] == 0)
        --n.length;

    // The digits, least significant first, at least seven of them.
    char digits[kFixedTextSize];
    std::size_t count = 0;
    while (n.length > 0 || count < 7) {
        std::uint32_t group = divideBy10000(n);
        for (int i = 0; i < 4; ++i) {
            digits[count++] = static_cast<char>('0' + group % 10);
            group /= 10;
        }
    }
    while (count > 7 && digits[count - 1] == '0')
        --count;
    while (count > 6) {
        text[length++] = digits[--count];
    }
    text[length++] = '.';
    while (count > 0)
        text[length++] = digits[--count];
    text[length] = '\0';
    return length;
}
