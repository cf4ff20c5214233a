// The C library's string functions that the program and the compiler call,
// for a system that has none. Built with -fno-builtin, so that no loop here
// is turned back into a call of itself.
#include <cstring>

extern "C" {

void *memcpy(void *to, const void *from, size_t size)
{
    auto *t = static_cast<unsigned char *>(to);
    const auto *f = static_cast<const unsigned char *>(from);
    while (size-- > 0)
        *t++ = *f++;
    return to;
}

void *memmove(void *to, const void *from, size_t size)
{
    auto *t = static_cast<unsigned char *>(to);
    const auto *f = static_cast<const unsigned char *>(from);
    if (t <= f)
        return memcpy(to, from, size);
    while (size-- > 0)
        t[size] = f[size];
    return to;
}

void *memset(void *to, int byte, size_t size)
{
    auto *t = static_cast<unsigned char *>(to);
    while (size-- > 0)
        *t++ = static_cast<unsigned char>(byte);
    return to;
}

int memcmp(const void *a, const void *b, size_t size)
{
    const auto *x = static_cast<const unsigned char *>(a);
    const auto *y = static_cast<const unsigned char *>(b);
    for (; size > 0; --size, ++x, ++y)
        if (*x != *y)
            return *x < *y ? -1 : 1;
    return 0;
}

void *memchr(const void *bytes, int byte, size_t size)
{
    const auto *p = static_cast<const unsigned char *>(bytes);
    for (; size > 0; --size, ++p)
        if (*p == static_cast<unsigned char>(byte))
            return const_cast<unsigned char *>(p);
    return nullptr;
}

char *strchr(const char *text, int character)
{
    for (;; ++text) {
        if (*text == static_cast<char>(character))
            return const_cast<char *>(text);
        if (*text == '\0')
            return nullptr;
    }
}

size_t strlen(const char *text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

}  // extern "C"
