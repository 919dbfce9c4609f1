/* stream_fast_i386.S - fgetc, getc, getchar, _fgetchar, fputc, putc,
 * putchar and _fputchar: their common case done here, the rest in C++.
 *
 * Each entry registers _critlib_except in its own frame (the record at
 * ebp-8, then the saved frame pointer and the return address, as the
 * deferral of a signal needs) and takes the stream's lock with the lock
 * record's free-to-held step (a 16-bit compare-and-exchange from -1 to 0),
 * counting it in the thread's lock depth (while the process has one thread
 * only, the lock is checked and left as it is: see stdio.h). With the lock
 * held, a buffered stream in the middle of reading (next byte not a text stream's carriage
 * return) or of writing (room in the buffer, no line to end) is served in
 * place; anything else is the C++ body's work, which then releases the
 * lock (__xrun_fgetc_held, __xrun_fputc_held). A lock that is not free, or
 * a null stream, goes to the full C++ body (__xrun_fgetc, __xrun_fputc).
 * The inline getc and putc of stdio.h do the same.
 *
 * Offsets in the stream control block: pointer 0, count 4, indicators 8,
 * buffer size 12, pushback count 16, last operation 22, lock 24, text 52,
 * buffering 60. Thread information block: lock depth 24, exit pending 28.
 */
        .text

/* Registration, then the stream in %edx by `load`; a lock that is not
   free, or a null stream, goes to `busy`. With several threads the free
   lock is taken and counted in the lock depth; with one thread (see
   stdio.h) it is only checked, and TAKE_IF_ALONE takes it before a held
   body is called. Leaves %ecx 0. */
        .macro  FAST_ENTER load, busy
        pushl   %ebp
        movl    %esp, %ebp
        pushl   $_critlib_except
        pushl   %fs:0
        movl    %esp, %fs:0
        \load
        testl   %edx, %edx
        jz      \busy
        xorl    %ecx, %ecx
        cmpb    $0, HostThreadsStarted
        jne     5f
        cmpw    $-1, 24(%edx)
        jne     \busy
        jmp     6f
5:      movl    $-1, %eax
        lock cmpxchgw %cx, 24(%edx)
        jne     \busy
        incl    %fs:24
6:
        .endm

/* Before a held body: the lock that FAST_ENTER only checked is taken. */
        .macro  TAKE_IF_ALONE
        cmpb    $0, HostThreadsStarted
        jne     7f
        movw    $0, 24(%edx)
        incl    %fs:24
7:
        .endm

/* Release of a lock taken by FAST_ENTER (result in %eax), then out. With
   waiters, the decrement is taken back and _ReleaseSem hands the lock on. */
        .macro  FAST_LEAVE
        cmpb    $0, HostThreadsStarted
        je      1f
        lock decw 24(%edx)
        jns     3f
        decl    %fs:24
        jnz     1f
        cmpl    $0, %fs:28
        jne     4f
1:      movl    -8(%ebp), %ecx
        movl    %ecx, %fs:0
        leave
        ret
3:      lock incw 24(%edx)
        pushl   %eax
        pushl   %edx
        call    __xrun_stream_release
        addl    $4, %esp
        popl    %eax
        jmp     1b
4:      pushl   %eax
        call    HostExitIfPending
        popl    %eax
        jmp     1b
        .endm

/* Calls a C++ body with the arguments pushed before, then out. */
        .macro  CALL_OUT fn, nbytes
        call    \fn
        addl    $\nbytes, %esp
        movl    -8(%ebp), %ecx
        movl    %ecx, %fs:0
        leave
        ret
        .endm

        .macro  FAST_GETC name, load
        .globl  \name
        .type   \name, @function
\name:
        FAST_ENTER "\load", .L\name\()_call
        cmpb    $1, 22(%edx)            /* last operation: read */
        jne     .L\name\()_held
        cmpl    %ecx, 16(%edx)          /* nothing pushed back */
        jne     .L\name\()_held
        testb   $2, 8(%edx)             /* no error */
        jnz     .L\name\()_held
        cmpl    %ecx, 4(%edx)           /* bytes left */
        je      .L\name\()_held
        movl    (%edx), %ecx
        movzbl  (%ecx), %eax
        cmpb    $13, %al
        je      .L\name\()_cr
2:      incl    %ecx
        movl    %ecx, (%edx)
        decl    4(%edx)
        FAST_LEAVE
.L\name\()_cr:                          /* a text stream's carriage return */
        cmpb    $0, 52(%edx)            /* may begin a line end */
        je      2b
.L\name\()_held:
        TAKE_IF_ALONE
        pushl   %edx
        CALL_OUT __xrun_fgetc_held, 4
.L\name\()_call:
        pushl   %edx
        CALL_OUT __xrun_fgetc, 4
        .size   \name, .-\name
        .endm

        .macro  FAST_PUTC name, load, loadc
        .globl  \name
        .type   \name, @function
\name:
        FAST_ENTER "\load", .L\name\()_call
        cmpb    $2, 22(%edx)            /* last operation: write */
        jne     .L\name\()_held
        testb   $2, 8(%edx)             /* no error */
        jnz     .L\name\()_held
        movl    4(%edx), %ecx           /* room in the buffer */
        cmpl    12(%edx), %ecx
        jae     .L\name\()_held
        \loadc
        cmpl    $10, %eax
        je      .L\name\()_lf
2:      movl    (%edx), %ecx
        movb    %al, (%ecx)
        incl    %ecx
        movl    %ecx, (%edx)
        incl    4(%edx)
        FAST_LEAVE
.L\name\()_lf:                          /* a line feed of a stream that is */
        cmpl    $1, 60(%edx)            /* not fully buffered ends a line */
        je      2b
.L\name\()_held:
        TAKE_IF_ALONE
        pushl   %edx
        pushl   8(%ebp)
        CALL_OUT __xrun_fputc_held, 8
.L\name\()_call:
        pushl   %edx
        pushl   8(%ebp)
        CALL_OUT __xrun_fputc, 8
        .size   \name, .-\name
        .endm

        FAST_GETC fgetc, "movl 8(%ebp), %edx"
        FAST_GETC getc, "movl 8(%ebp), %edx"
        FAST_GETC getchar, "movl stdin, %edx"
        FAST_GETC _fgetchar, "movl stdin, %edx"
        FAST_PUTC fputc, "movl 12(%ebp), %edx", "movzbl 8(%ebp), %eax"
        FAST_PUTC putc, "movl 12(%ebp), %edx", "movzbl 8(%ebp), %eax"
        FAST_PUTC putchar, "movl stdout, %edx", "movzbl 8(%ebp), %eax"
        FAST_PUTC _fputchar, "movl stdout, %edx", "movzbl 8(%ebp), %eax"

        .section .note.GNU-stack,"",@progbits
