/* The floor for the benchmark: the same dialogue and result with plain stdio
   and fgets, no frills. Lines longer than its buffer are not handled. */
#include <math.h>
#include <stdio.h>
#include <string.h>

/* Skips blanks, takes at most one sign, then reads digits up to the first other character; text
   without digits gives 0. */
static unsigned short parse(const char *s)
{
    unsigned v = 0;
    int neg = 0;
    while (*s == ' ' || *s == '\t')
        s++;
    if (*s == '+' || *s == '-')
        neg = *s++ == '-';
    /* Masking at each digit keeps v below 65536, so no length of number overflows: 70000 gives
       4464. */
    while (*s >= '0' && *s <= '9')
        v = (v * 10 + (unsigned)(*s++ - '0')) & 0xffff;
    /* The sign wraps modulo 65536, so -1 gives 65535. */
    return (unsigned short)(neg ? (0u - v) & 0xffff : v);
}

static int readline(char *buf, int size)
{
    if (!fgets(buf, size, stdin))
        return 0;
    /* strcspn stops at the terminator when there is no line end, so an unterminated last line
       stays whole. */
    buf[strcspn(buf, "\r\n")] = 0;
    return 1;
}

int main(void)
{
    unsigned short north[50], east[50];
    int n = 0;
    char line[64];
    for (;;) {
        puts("North coordinate (ENT to quit)");
        if (!readline(line, sizeof line) || !line[0])
            break;
        north[n] = parse(line);
        puts("East coordinate");
        /* Only end of input stops here, and the unpaired north is dropped because n has not
           advanced; an empty line counts as east 0. */
        if (!readline(line, sizeof line))
            break;
        east[n] = parse(line);
        if (n == 50) {
            puts("Over the limit of input stations; hit any key");
            getchar();
            return 1;
        }
        n++;
    }
    unsigned nmin = 65535, nmax = 0, emin = 65535, emax = 0;
    for (int i = 0; i < n; i++) {
        if (north[i] > nmax)
            nmax = north[i];
        if (east[i] > emax)
            emax = east[i];
        if (north[i] < nmin)
            nmin = north[i];
        if (east[i] < emin)
            emin = east[i];
    }
    /* Halves round down: 10 and 13 give 11. */
    unsigned nc = n ? (nmin + nmax) / 2 : 16000, ec = n ? (emin + emax) / 2 : 16000;
    double r = 0.0;
    for (int i = 0; i < n; i++) {
        /* Widened before subtracting, since unsigned differences would wrap below zero. */
        long long dn = (long long)north[i] - nc, de = (long long)east[i] - ec;
        double d = sqrt((double)(de * de + dn * dn));
        if (d > r)
            r = d;
    }
    printf("North center = %u; E center = %u; radius = %f nautical miles.\n", nc, ec, r * 256.0 / 1850.0);
    return fflush(stdout) != 0;
}
