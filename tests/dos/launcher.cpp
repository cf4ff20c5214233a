// LAUNCH.EXE: the tests' own DOS program, which runs many jobs in one start
// of the emulator. Each line of the job file is one run of a program:
//
//   PROGRAM INPUT OUTPUT ERRORS RESULT [REST=F] [KEYS=F] [AHEAD=F] [SCREEN=F]
//                                      [MEMORY=F] [FPU=F] [BREAK]
//                                      [FAILWRITE=N] [FAILCLOSE=N]
//
// INPUT, OUTPUT and ERRORS each name a file (opened for reading, created for
// writing), CON for the console as it is, or !FILE for a file opened the
// wrong way (for writing, for reading) so that the program's reads or writes
// fail. INPUT = goes on reading the input of the job before. RESULT gets the
// exit status. REST gets what the program left unread of its input. At the
// console, KEYS are typed while the program runs and AHEAD is typed ahead
// once they are used up; the screen is filled with '#' first and written to
// SCREEN afterwards; MEMORY gets the bytes of memory the program and its
// environment took, as they were when it first read a key. FPU gives it a
// coprocessor set up as no program would (a control word of 0F7Fh, 1.0 on
// its stack) and gets the control word and the top of the stack as the
// program left them. BREAK
// presses Ctrl-C at the program's first read of its standard input.
// FAILWRITE makes its first write to standard output fail with DOS error N
// (a decimal number), FAILCLOSE its close of standard output.
// When every job has run, DONE.TXT is written.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dos_call.h"

extern "C" {
extern std::uint16_t keysNext, keysEnd, typeAheadStart, typeAheadEnd;
extern std::uint16_t programParagraphs, environmentParagraphs;
extern std::uint32_t oldKeyboard, oldDos;
extern std::uint8_t breakAtRead;
extern std::uint16_t failWriteWith, failCloseWith;
void keyboardHook();
void dosHook();
int dosExec(const char *program, const void *parameters);
}

namespace {

std::uint16_t ourSegment()
{
    std::uint16_t segment;
    asm("mov %%cs, %0" : "=r"(segment));
    return segment;
}

int openFile(const char *name, std::uint16_t mode)  // 0 read, 1 write
{
    DosRegisters r = {static_cast<std::uint16_t>(0x3d00 | mode), 0, 0, offsetOf(name)};
    return callDos(r) ? -1 : r.ax;
}

int createFile(const char *name)
{
    DosRegisters r = {0x3c00, 0, 0, offsetOf(name)};
    return callDos(r) ? -1 : r.ax;
}

void closeFile(int fd)
{
    DosRegisters r = {0x3e00, static_cast<std::uint16_t>(fd), 0, 0};
    callDos(r);
}

int readFile(int fd, char *buffer, std::uint16_t size)
{
    DosRegisters r = {0x3f00, static_cast<std::uint16_t>(fd), size, offsetOf(buffer)};
    return callDos(r) ? -1 : r.ax;
}

void writeFile(int fd, const char *bytes, std::size_t size)
{
    DosRegisters r = {0x4000, static_cast<std::uint16_t>(fd), static_cast<std::uint16_t>(size), offsetOf(bytes)};
    callDos(r);
}

int duplicate(int fd)
{
    DosRegisters r = {0x4500, static_cast<std::uint16_t>(fd), 0, 0};
    return callDos(r) ? -1 : r.ax;
}

void putOnHandle(int fd, int standard)
{
    DosRegisters r = {0x4600, static_cast<std::uint16_t>(fd), static_cast<std::uint16_t>(standard), 0};
    callDos(r);
}

std::uint32_t vector(std::uint8_t number)
{
    std::uint16_t segment, offset;
    asm volatile("push %%es\n\tint $0x21\n\tmov %%es, %0\n\tpop %%es"
                 : "=r"(segment), "=b"(offset)
                 : "a"(static_cast<std::uint16_t>(0x3500 | number)));
    return static_cast<std::uint32_t>(segment) << 16 | offset;
}

void setVector(std::uint8_t number, std::uint32_t address)
{
    // DS:DX; DS is the segment of everything else, so it is put back.
    asm volatile("push %%ds\n\tmov %%cx, %%ds\n\tint $0x21\n\tpop %%ds"
                 :
                 : "a"(static_cast<std::uint16_t>(0x2500 | number)), "c"(static_cast<std::uint16_t>(address >> 16)),
                   "d"(static_cast<std::uint16_t>(address & 0xffff))
                 : "memory");
}

std::uint32_t ours(void (*handler)())
{
    return static_cast<std::uint32_t>(ourSegment()) << 16 | offsetOf(reinterpret_cast<const void *>(handler));
}

// The text screen at B800:0000, 80 by 25 cells of character and attribute.
void fillScreen(std::uint16_t cell)
{
    asm volatile("push %%es\n\tmov $0xb800, %%dx\n\tmov %%dx, %%es\n\txor %%di, %%di\n\tmov $2000, %%cx\n\t"
                 "rep stosw\n\tpop %%es"
                 :
                 : "a"(cell)
                 : "cx", "dx", "di", "memory");
}

void readScreen(char (&cells)[4000])
{
    asm volatile("push %%ds\n\tmov $0xb800, %%dx\n\tmov %%dx, %%ds\n\txor %%si, %%si\n\tmov $4000, %%cx\n\t"
                 "rep movsb\n\tpop %%ds"
                 :
                 : "D"(offsetOf(cells))
                 : "cx", "dx", "si", "memory");
}

void saveScreen(const char *name)
{
    static char cells[4000];
    readScreen(cells);
    int fd = createFile(name);
    for (int row = 0; row < 25; ++row) {
        char line[82];
        int length = 0;
        for (int column = 0; column < 80; ++column)
            line[length++] = cells[(row * 80 + column) * 2];
        while (length > 0 && line[length - 1] == ' ')
            --length;
        line[length++] = '\r';
        line[length++] = '\n';
        writeFile(fd, line, static_cast<std::size_t>(length));
    }
    closeFile(fd);
}

// The job file, read a block at a time.
struct Jobs {
    int fd;
    char block[512];
    int start, end;
};

bool nextLine(Jobs &jobs, char (&line)[256])
{
    int length = 0;
    for (;;) {
        if (jobs.start == jobs.end) {
            jobs.start = 0;
            jobs.end = readFile(jobs.fd, jobs.block, sizeof jobs.block);
            if (jobs.end <= 0) {
                jobs.end = 0;
                line[length] = '\0';
                return length > 0;
            }
        }
        char c = jobs.block[jobs.start++];
        if (c == '\n') {
            line[length] = '\0';
            return true;
        }
        if (c != '\r' && length < 255)
            line[length++] = c;
    }
}

// Splits the line at blanks into NUL-terminated words.
int words(char *line, char *(&word)[12])
{
    int count = 0;
    for (char *p = line; *p != '\0' && count < 12;) {
        while (*p == ' ')
            *p++ = '\0';
        if (*p == '\0')
            break;
        word[count++] = p;
        while (*p != '\0' && *p != ' ')
            ++p;
    }
    return count;
}

const char *option(char *(&word)[12], int count, const char *name)
{
    std::size_t length = std::strlen(name);
    for (int i = 5; i < count; ++i)
        if (std::memcmp(word[i], name, length) == 0)
            return word[i] + length;
    return nullptr;
}

// The number a text of decimal digits spells; 0 for none.
std::uint16_t decimal(const char *digits)
{
    std::uint16_t value = 0;
    for (const char *digit = digits; digit != nullptr && *digit >= '0' && *digit <= '9'; ++digit)
        value = static_cast<std::uint16_t>(value * 10 + (*digit - '0'));
    return value;
}

// Loads a file of keys into buffer; returns the offset where they end.
std::uint16_t loadKeys(const char *name, char *buffer, std::uint16_t room)
{
    int fd = openFile(name, 0);
    int count = fd < 0 ? 0 : readFile(fd, buffer, room);
    if (fd >= 0)
        closeFile(fd);
    return static_cast<std::uint16_t>(offsetOf(buffer) + (count > 0 ? count : 0));
}

void writeNumber(int fd, unsigned value)
{
    char text[16];
    int length = std::snprintf(text, sizeof text, "%u\r\n", value);
    writeFile(fd, text, static_cast<std::size_t>(length));
}

char keys[8192];
char typeAhead[64];
char copyBlock[4096];
Jobs jobs;

bool same(const char *a, const char *b)
{
    std::size_t length = std::strlen(b);
    return std::strlen(a) == length && std::memcmp(a, b, length) == 0;
}

// A standard stream for a job: the console (-1), or a file opened as asked.
int openStream(const char *name, bool output)
{
    if (same(name, "CON"))
        return -1;
    if (name[0] == '!')
        return openFile(name + 1, output ? 0 : 1);
    return output ? createFile(name) : openFile(name, 0);
}

void runJob(char *(&word)[12], int count, int (&saved)[3], int &input)
{
    // The parameter block: the parent's environment, an empty command tail
    // and the prefix's two empty FCBs.
    static const char tail[] = "\0\r";
    std::uint16_t segment = ourSegment();
    std::uint16_t parameters[7] = {0, offsetOf(tail), segment, 0x5c, segment, 0x6c, segment};

    if (!same(word[1], "=")) {
        if (input >= 0)
            closeFile(input);
        input = openStream(word[1], false);
    }
    int output = openStream(word[2], true);
    int errors = openStream(word[3], true);
    int streams[3] = {input, output, errors};
    for (int i = 0; i < 3; ++i)
        if (streams[i] >= 0)
            putOnHandle(streams[i], i);

    const char *keyFile = option(word, count, "KEYS=");
    const char *aheadFile = option(word, count, "AHEAD=");
    const char *screenFile = option(word, count, "SCREEN=");
    const char *coprocessorFile = option(word, count, "FPU=");
    bool controlBreak = option(word, count, "BREAK") != nullptr;
    const char *failWrite = option(word, count, "FAILWRITE=");
    const char *failClose = option(word, count, "FAILCLOSE=");
    bool hookDos = controlBreak || failWrite != nullptr || failClose != nullptr;
    if (keyFile != nullptr) {
        keysNext = offsetOf(keys);
        keysEnd = loadKeys(keyFile, keys, sizeof keys);
        typeAheadStart = typeAheadEnd = offsetOf(typeAhead);
        if (aheadFile != nullptr)
            typeAheadEnd = loadKeys(aheadFile, typeAhead, 15);
        oldKeyboard = vector(0x16);
        setVector(0x16, ours(keyboardHook));
    }
    if (screenFile != nullptr)
        fillScreen(0x0700 | '#');

    if (hookDos) {
        breakAtRead = controlBreak ? 1 : 0;
        failWriteWith = decimal(failWrite);
        failCloseWith = decimal(failClose);
        oldDos = vector(0x21);
        setVector(0x21, ours(dosHook));
    }
    static const std::uint16_t kParentControl = 0x0f7f;
    if (coprocessorFile != nullptr)
        asm volatile("fninit\n\tfldcw %0\n\tfld1" : : "m"(kParentControl));

    programParagraphs = environmentParagraphs = 0;
    int failed = dosExec(word[0], parameters);

    if (hookDos)
        setVector(0x21, oldDos);
    if (coprocessorFile != nullptr) {
        std::uint16_t control = 0;
        std::uint32_t top = 0;
        asm volatile("fnstcw %0\n\tfstps %1\n\tfninit" : "=m"(control), "=m"(top));
        int coprocessor = createFile(coprocessorFile);
        writeNumber(coprocessor, control);
        writeNumber(coprocessor, top);
        closeFile(coprocessor);
    }

    if (keyFile != nullptr)
        setVector(0x16, oldKeyboard);
    if (screenFile != nullptr)
        saveScreen(screenFile);
    for (int i = 0; i < 3; ++i)
        putOnHandle(saved[i], i);
    if (output >= 0)
        closeFile(output);
    if (errors >= 0)
        closeFile(errors);

    DosRegisters status = {0x4d00, 0, 0, 0};
    callDos(status);
    int result = createFile(word[4]);
    if (failed != 0) {
        writeFile(result, "EXEC failed ", 12);
        writeNumber(result, static_cast<unsigned>(failed));
    } else {
        // The exit status, and how the program ended when not by itself.
        writeNumber(result, status.ax & 0xff);
        if ((status.ax >> 8) != 0)
            writeNumber(result, status.ax >> 8u);
    }
    closeFile(result);

    const char *memoryFile = option(word, count, "MEMORY=");
    if (memoryFile != nullptr) {
        int memory = createFile(memoryFile);
        writeNumber(memory, programParagraphs * 16u);
        writeNumber(memory, environmentParagraphs * 16u);
        closeFile(memory);
    }

    const char *restFile = option(word, count, "REST=");
    if (restFile != nullptr && input >= 0) {
        int rest = createFile(restFile);
        int n;
        while ((n = readFile(input, copyBlock, sizeof copyBlock)) > 0)
            writeFile(rest, copyBlock, static_cast<std::size_t>(n));
        closeFile(rest);
    }
}

}  // namespace

int main()
{
    int saved[3] = {duplicate(0), duplicate(1), duplicate(2)};
    jobs.fd = openFile("JOBS.TXT", 0);
    if (jobs.fd < 0)
        return 2;
    int input = -1;
    char line[256];
    while (nextLine(jobs, line)) {
        char *word[12];
        int count = words(line, word);
        if (count >= 5)
            runJob(word, count, saved, input);
    }
    int done = createFile("DONE.TXT");
    closeFile(done);
    return 0;
}
