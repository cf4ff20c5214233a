/* A tiny-model MZ .EXE: a 32-byte header, then the image as it will lie at
   100h in the program's one segment, after the program segment prefix. The
   header asks DOS for just the memory of .bss and the stack (minimum and
   maximum allocation alike), and starts the program with CS and SS on the
   prefix (FFF0h relative to the load segment). Nothing relocates. */

ENTRY(_start)

STACK_SIZE = 8192;

SECTIONS
{
    . = 0xE0;
    .header : {
        SHORT(0x5A4D)                                   /* "MZ" */
        SHORT((__image_end - 0xE0) % 512)               /* bytes in the last page */
        SHORT((__image_end - 0xE0 + 511) / 512)         /* pages in the file */
        SHORT(0)                                        /* relocations */
        SHORT(2)                                        /* header paragraphs */
        SHORT((__stack_top - __image_end + 15) / 16)    /* minimum allocation */
        SHORT((__stack_top - __image_end + 15) / 16)    /* maximum allocation */
        SHORT(0xFFF0)                                   /* SS */
        SHORT(__stack_top)                              /* SP */
        SHORT(0)                                        /* checksum */
        SHORT(0x100)                                    /* IP */
        SHORT(0xFFF0)                                   /* CS */
        SHORT(0x1C)                                     /* relocation table */
        SHORT(0)                                        /* overlay */
        LONG(0)
    }
    . = 0x100;
    .text : { KEEP(*(.start)) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    /* No constructors run at start: the program has none. */
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    __image_end = .;
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        __bss_end = .;
    }
    . = ALIGN(16) + STACK_SIZE;
    __stack_top = .;
    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}

ASSERT(SIZEOF(.init_array) == 0, "static constructors would never run")
ASSERT(__stack_top <= 0xFFF0, "the program and its stack must fit one 64 KiB segment")
