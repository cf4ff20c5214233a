// The console's operating system calls on MS-DOS, through its documented
// interrupts: int 21h for files and devices, int 10h for the screen. The
// program uses no floating-point instruction (the radius is computed in
// integers): it runs on a 386 or later with no math coprocessor, and
// leaves the parent's coprocessor, where there is one, as it was.
#include "platform.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dos_call.h"

// In the start-up code: the one way out of the program, where a Ctrl-C or
// Ctrl-Break ends a run.
extern "C" [[noreturn]] void controlBreak();

// Text written to a DOS console or file ends its lines with CR LF.
const char kLineEnd[] = "\r\n";
// Ctrl-Z, the end of a DOS text file. DOS hands it over as an ordinary byte.
const int kEndOfInputByte = 0x1a;

namespace {

// What a write of fewer bytes than asked means: DOS has no code of its own
// for it, so the one it gives for a full disk elsewhere (27h) stands in.
constexpr int kDiskFull = 0x27;

// The device information of a handle (AX=4400h): 80h a device, 01h and 02h
// the console's input and output; for a file, the drive number, which is 0
// for A:, so a word of 0 is a real answer. False when the handle is not open.
bool deviceInformation(int fd, std::uint16_t &information)
{
    DosRegisters r = {0x4400, static_cast<std::uint16_t>(fd), 0, 0};
    if (callDos(r))
        return false;
    information = r.dx;
    return true;
}

bool isConsoleDevice(int fd, std::uint16_t which)
{
    std::uint16_t information = 0;
    return deviceInformation(fd, information) && (information & 0x80) != 0 && (information & which) != 0;
}

// DOS ends a program at Ctrl-C or Ctrl-Break with status 0, as if it had
// succeeded. The program's own handler (AX=2523h, DS:DX) ends it with 1.
void catchControlBreak()
{
    DosRegisters r = {0x2523, 0, 0, offsetOf(reinterpret_cast<const void *>(&controlBreak))};
    callDos(r);
}

}  // namespace

StandardStreams setUpSystem()
{
    catchControlBreak();
    return {0, 1, 2};
}

long readBytes(int fd, char *buffer, std::size_t size, int &error)
{
    DosRegisters r = {0x3f00, static_cast<std::uint16_t>(fd), static_cast<std::uint16_t>(size < 0xfff0 ? size : 0xfff0),
                      offsetOf(buffer)};
    if (callDos(r)) {
        error = r.ax;
        return -1;
    }
    // DOSBox hands a Ctrl-C or Ctrl-Break typed at the console over as the
    // byte 03h, where DOS would call the Ctrl-C handler: the run ends as
    // that handler ends it. From a file, 03h is an ordinary byte.
    if (r.ax > 0 && std::memchr(buffer, 0x03, r.ax) != nullptr && isConsoleDevice(fd, 0x01))
        controlBreak();
    return r.ax;
}

bool writeBytes(int fd, const char *bytes, std::size_t size, int &error)
{
    while (size > 0) {
        auto asked = static_cast<std::uint16_t>(size < 0xfff0 ? size : 0xfff0);
        DosRegisters r = {0x4000, static_cast<std::uint16_t>(fd), asked, offsetOf(bytes)};
        if (callDos(r)) {
            error = r.ax;
            return false;
        }
        // DOS tells of a full disk only by writing less than it was asked.
        if (r.ax < asked) {
            error = kDiskFull;
            return false;
        }
        bytes += asked;
        size -= asked;
    }
    return true;
}

bool closeOutput(int fd, int &error)
{
    DosRegisters r = {0x3e00, static_cast<std::uint16_t>(fd), 0, 0};
    if (callDos(r)) {
        error = r.ax;
        return false;
    }
    return true;
}

const char *errorText(int error, int)
{
    // Every code that the calls made here can return, in DOS's own words;
    // any other, by its number.
    switch (error) {
    case 0x01:
        return "invalid function";
    case 0x02:
        return "file not found";
    case 0x03:
        return "path not found";
    case 0x04:
        return "too many open files";
    case 0x05:
        return "access denied";
    case 0x06:
        return "invalid handle";
    case 0x07:
        return "memory control blocks destroyed";
    case 0x08:
        return "insufficient memory";
    case 0x0c:
        return "invalid access code";
    case 0x0d:
        return "invalid data";
    case 0x0f:
        return "invalid drive";
    case 0x13:
        return "disk is write-protected";
    case 0x14:
        return "unknown unit";
    case 0x15:
        return "drive not ready";
    case 0x16:
        return "unknown command";
    case 0x17:
        return "data error (CRC)";
    case 0x18:
        return "bad request structure length";
    case 0x19:
        return "seek error";
    case 0x1a:
        return "unknown media type";
    case 0x1b:
        return "sector not found";
    case 0x1c:
        return "printer out of paper";
    case 0x1d:
        return "write fault";
    case 0x1e:
        return "read fault";
    case 0x1f:
        return "general failure";
    case 0x20:
        return "sharing violation";
    case 0x21:
        return "lock violation";
    case 0x22:
        return "invalid disk change";
    case kDiskFull:
        return "disk full";
    case 0x53:
        return "failed after a critical error";
    default: {
        static char numbered[16];
        std::snprintf(numbered, sizeof numbered, "DOS error %u", static_cast<unsigned>(error));
        return numbered;
    }
    }
}

bool screenCanBeCleared(int fd)
{
    return isConsoleDevice(fd, 0x02);
}

void eraseScreen(int)
{
    // The video BIOS, as DOS's own CLS does it: no program is started. The
    // page and the columns come from the current mode, the rows from the
    // BIOS data area (0 there before the EGA: 25 rows).
    std::uint16_t mode = 0x0f00;
    std::uint16_t page = 0;
    asm volatile("push %%bp\n\tint $0x10\n\tpop %%bp" : "+a"(mode), "=b"(page) : : "cx", "dx", "si", "di");
    std::uint16_t lastRow;
    asm volatile("push %%es\n\tmovw $0x40, %%ax\n\tmovw %%ax, %%es\n\tmovb %%es:0x84, %%al\n\tmovb $0, %%ah\n\tpop %%es"
                 : "=a"(lastRow));
    if (lastRow == 0)
        lastRow = 24;
    std::uint16_t lastColumn = static_cast<std::uint16_t>((mode >> 8) - 1);
    std::uint16_t scroll = 0x0600;
    std::uint16_t attribute = 0x0700;  // grey on black, in BH
    std::uint16_t corner = static_cast<std::uint16_t>(lastRow << 8 | (lastColumn & 0xff));
    asm volatile("push %%bp\n\tint $0x10\n\tpop %%bp"
                 : "+a"(scroll), "+b"(attribute), "+d"(corner)
                 : "c"(static_cast<std::uint16_t>(0))
                 : "si", "di", "memory");
    std::uint16_t cursor = 0x0200;
    std::uint16_t home = 0;
    page &= 0xff00;
    asm volatile("push %%bp\n\tint $0x10\n\tpop %%bp" : "+a"(cursor), "+b"(page), "+d"(home) : : "cx", "si", "di");
}

bool canGiveBackInput(int fd)
{
    // A device (the console, a serial line) cannot be moved back.
    std::uint16_t information = 0;
    return deviceInformation(fd, information) && (information & 0x80) == 0;
}

void giveBackInput(int fd, std::size_t unread)
{
    if (!canGiveBackInput(fd))
        return;
    auto back = static_cast<std::uint32_t>(-static_cast<std::int32_t>(unread));
    DosRegisters r = {0x4201, static_cast<std::uint16_t>(fd), static_cast<std::uint16_t>(back >> 16),
                      static_cast<std::uint16_t>(back & 0xffff)};
    callDos(r);
}

void discardTypeAhead(int fd)
{
    // Empties the keyboard buffer, and asks for nothing after it (AL=0).
    if (isConsoleDevice(fd, 0x01)) {
        DosRegisters r = {0x0c00, 0, 0, 0};
        callDos(r);
    }
}

bool windowClosesAtExit(int, int)
{
    // DOS has no windows: the screen stays as the program left it.
    return false;
}
