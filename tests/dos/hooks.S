# The hooks of the launcher, and its call of the DOS EXEC function: code that
# needs the stack and the segment registers as the machine has them. The file
# goes through the C preprocessor, so its comments have no apostrophes.

    .data
    .globl keysNext, keysEnd, typeAheadStart, typeAheadEnd, oldKeyboard
    .globl programParagraphs, environmentParagraphs, oldDos, breakAtRead, failWriteWith
    .globl failCloseWith
keysNext:       .short 0    # the next scripted key, an offset in this segment
keysEnd:        .short 0
typeAheadStart: .short 0    # keys put in the BIOS buffer once the script is used up
typeAheadEnd:   .short 0
oldKeyboard:    .long 0
programParagraphs:     .short 0    # the memory block of the running program
environmentParagraphs: .short 0    # and that of its environment
pastScript:     .byte 0     # which key a read past the script gets next
oldDos:         .long 0
breakAtRead:    .byte 0     # 1: the next read of standard input is interrupted
failWriteWith:  .short 0    # not 0: the next write to standard output fails with this code
failCloseWith:  .short 0    # not 0: the close of standard output fails with this code
savedSS:        .short 0
savedSP:        .short 0

    .text
    .code16

# int 16h: keys already in the BIOS buffer come first, as keys typed earlier
# do; then reading a key, or asking whether one is there, is answered from
# the script; everything else goes to the BIOS. When the last key of the
# script is read, the type-ahead goes into the BIOS buffer, as if typed while
# the program worked. A program that reads past the script and the buffer
# gets Ctrl-Z and Enter by turns, so that a fault ends its run rather than
# waiting for keys that never come.
    .globl keyboardHook
keyboardHook:
    cmpb $0x00, %ah
    je .Lread
    cmpb $0x10, %ah
    je .Lread
    cmpb $0x01, %ah
    je .Lpeek
    cmpb $0x11, %ah
    je .Lpeek
.Lchain:
    ljmp *%cs:oldKeyboard
.Lread:
    cmpw $0, %cs:programParagraphs
    jne .LreadBuffered
    call .Lmeasure
.LreadBuffered:
    call .LbiosHasKey
    jnz .Lchain
    push %si
    mov %cs:keysNext, %si
    cmp %cs:keysEnd, %si
    jae .LreadPast
    call .LkeyAt
    inc %si
    mov %si, %cs:keysNext
    cmp %cs:keysEnd, %si
    jne .LreadDone
    call .LtypeAhead
.LreadDone:
    pop %si
    iret
.LreadPast:
    pop %si
    xorb $1, %cs:pastScript
    mov $0x2c1a, %ax         # Ctrl-Z
    jnz 5f
    mov $0x1c0d, %ax         # Enter
5:  iret
.Lpeek:
    call .LbiosHasKey
    jnz .Lchain
    push %si
    mov %cs:keysNext, %si
    cmp %cs:keysEnd, %si
    jae .LpeekNone
    call .LkeyAt
    pop %si
    push %bp
    mov %sp, %bp
    andw $0xffbf, 6(%bp)     # ZF clear in the flags iret restores: a key is there
    pop %bp
    iret
.LpeekNone:
    pop %si
    jmp .Lchain

# ZF clear when the BIOS buffer holds a key (asked of the BIOS itself).
.LbiosHasKey:
    push %ax
    movb $0x01, %ah
    pushf
    lcall *%cs:oldKeyboard
    pop %ax
    ret

# The first time a key is read, the sizes of the memory blocks of the running
# program and of its environment, from their memory control blocks (the
# paragraph before each block; its size is the word at offset 3).
.Lmeasure:
    push %ax
    push %bx
    push %es
    movb $0x62, %ah          # BX: the prefix of the running program
    int $0x21
    dec %bx
    mov %bx, %es
    mov %es:3, %ax
    mov %ax, %cs:programParagraphs
    inc %bx
    mov %bx, %es
    mov %es:0x2c, %bx        # the segment of its environment
    dec %bx
    mov %bx, %es
    mov %es:3, %ax
    mov %ax, %cs:environmentParagraphs
    pop %es
    pop %bx
    pop %ax
    ret

# AX: the key at CS:SI, with the scan code of Enter for a CR.
.LkeyAt:
    movb %cs:(%si), %al
    movb $0, %ah
    cmpb $0x0d, %al
    jne 1f
    movb $0x1c, %ah
1:  cmpb $0x03, %al          # Ctrl-C, on the C key
    jne 2f
    movb $0x2e, %ah
2:  ret

.LtypeAhead:
    push %ax
    push %cx
    push %si
    mov %cs:typeAheadStart, %si
2:  cmp %cs:typeAheadEnd, %si
    jae 3f
    call .LkeyAt
    mov %ax, %cx
    movb $0x05, %ah
    pushf
    lcall *%cs:oldKeyboard
    inc %si
    jmp 2b
3:  pop %si
    pop %cx
    pop %ax
    ret

# int 21h: the first read of standard input is interrupted by Ctrl-C, as DOS
# does it when the key is pressed at that read: int 23h, with the registers
# and the stack of the program as they are at its call. DOSBox hands Ctrl-C
# to the program as a plain byte, so the launcher raises it itself. And the
# first write to standard output, or its close, fails with the code asked
# for: the carry flag set in the flags that iret restores, the code in AX.
    .globl dosHook
dosHook:
    cmpb $0, %cs:breakAtRead
    je 1f
    cmpb $0x3f, %ah
    jne 1f
    cmp $0, %bx
    jne 1f
    movb $0, %cs:breakAtRead
    int $0x23
1:  cmp $1, %bx
    jne 2f
    cmpb $0x40, %ah
    jne 3f
    cmpw $0, %cs:failWriteWith
    je 2f
    mov %cs:failWriteWith, %ax
    movw $0, %cs:failWriteWith
    jmp 4f
3:  cmpb $0x3e, %ah
    jne 2f
    cmpw $0, %cs:failCloseWith
    je 2f
    mov %cs:failCloseWith, %ax
    movw $0, %cs:failCloseWith
4:  push %bp
    mov %sp, %bp
    orw $1, 6(%bp)
    pop %bp
    iret
2:  ljmp *%cs:oldDos

# int dosExec(const char *program, const void *parameters): the EXEC of DOS
# (AX=4B00h). 0 when the program ran, or the error code of DOS. EXEC may change
# every register but CS and IP.
    .code16gcc
    .globl dosExec
dosExec:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 20(%esp), %edx
    movl 24(%esp), %ebx
    push %ds
    push %es
    mov %ss, %cs:savedSS
    mov %sp, %cs:savedSP
    movw $0x4b00, %ax
    int $0x21
    cli
    mov %cs:savedSS, %ss
    movzwl %cs:savedSP, %esp
    sti
    pop %es
    pop %ds
    jc 4f
    xorl %eax, %eax
4:  movzwl %ax, %eax
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl
