// One call of DOS (int 21h), with the four registers that carry its
// arguments and its results. Everything lies in one 64 KiB segment, so a
// pointer's low 16 bits are its offset there.
#ifndef ENCIRCLE_DOS_CALL_H
#define ENCIRCLE_DOS_CALL_H

#include <cstdint>

struct DosRegisters {
    std::uint16_t ax, bx, cx, dx;
};

// True when DOS reports a failure (the carry flag), with its code in ax.
inline bool callDos(DosRegisters &r)
{
    bool failed;
    asm volatile("int $0x21" : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "=@ccc"(failed) : : "memory");
    return failed;
}

inline std::uint16_t offsetOf(const void *p)
{
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

#endif
