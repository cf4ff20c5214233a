// The C library's snprintf, for a system that has none: only what the
// program formats, %s, %u and an exact %f.
#include <cstdarg>
#include <cstdio>

#include "fixed_format.h"

namespace {

// The text being formatted: what does not fit is counted, not written.
struct Text {
    char *bytes;
    size_t size;
    size_t length;
};

void put(Text &text, char c)
{
    if (text.length + 1 < text.size)
        text.bytes[text.length] = c;
    ++text.length;
}

void put(Text &text, const char *s)
{
    for (; *s != '\0'; ++s)
        put(text, *s);
}

void putUnsigned(Text &text, unsigned value)
{
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        put(text, digits[--count]);
}

}  // namespace

extern "C" int snprintf(char *bytes, size_t size, const char *format, ...)
{
    Text text = {bytes, size, 0};
    va_list arguments;
    va_start(arguments, format);
    for (const char *p = format; *p != '\0'; ++p) {
        if (*p != '%' || p[1] == '\0') {
            put(text, *p);
            continue;
        }
        char conversion = *++p;
        if (conversion == 's') {
            put(text, va_arg(arguments, const char *));
        } else if (conversion == 'u') {
            putUnsigned(text, va_arg(arguments, unsigned));
        } else if (conversion == 'f') {
            char fixed[kFixedTextSize];
            formatFixed(va_arg(arguments, double), fixed);
            put(text, fixed);
        } else {
            put(text, conversion);  // %% and anything unknown: the character itself
        }
    }
    va_end(arguments);
    if (size > 0)
        bytes[text.length < size ? text.length : size - 1] = '\0';
    return static_cast<int>(text.length);
}
