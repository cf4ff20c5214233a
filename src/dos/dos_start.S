# The first instructions of the program. DOS starts a tiny-model .EXE with CS,
# DS, ES and SS all on the program segment prefix and IP at 100h: the header
# that the linker script writes asks for that, and for the memory of .bss and
# the stack. The file goes through the C preprocessor: no apostrophes here.

    .section .start, "ax"
    .globl _start

# Plain 8086 code until the processor is known to be a 386 or later: an 8086
# keeps the top four bits of the flags set, a 286 in real mode keeps them clear.
    .code16
_start:
    pushf
    pop %ax
    mov %ax, %cx
    and $0x0fff, %ax
    push %ax
    popf
    pushf
    pop %ax
    and $0xf000, %ax
    cmp $0xf000, %ax
    je .Lno386
    mov %cx, %ax
    or $0xf000, %ax
    push %ax
    popf
    pushf
    pop %ax
    test $0xf000, %ax
    jz .Lno386
    push %cx
    popf

# The compiled code uses the 32-bit registers in full, so their top halves
# are set before the first call.
    .code16gcc
    cld
    movzwl %sp, %esp
    movl $__bss_start, %edi
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorl %eax, %eax
    rep stosb
    calll main

# The one way out once the program has started, with the status in AL.
.Lend:
    movb $0x4c, %ah
    int $0x21

# Ctrl-C and Ctrl-Break (int 23h): DOS calls this with the registers and the
# stack of the program as they were at the call it interrupted. The run ends
# with status 1, through the same way out.
    .code16
    .globl controlBreak
controlBreak:
    mov %cs, %ax
    mov %ax, %ds
    mov $1, %al
    jmp .Lend

# The refusal goes to standard error, as every failure does.
.Lno386:
    mov $0x4000, %ax
    mov $2, %bx
    mov $(.Lno386End - .Lno386Reason), %cx
    mov $.Lno386Reason, %dx
    int $0x21
    mov $0x4c01, %ax
    int $0x21
.Lno386Reason:
    .ascii "encircle: this program needs a 386 or later\r\n"
.Lno386End:
