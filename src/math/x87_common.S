/* x87_common.S - what the library's mathematical functions share: their
 * control word and constants, the epilogue for a caller whose control word
 * is not the library's, and the rounding of a result below the normal
 * double range (see x87_frame.inc).
 */
#include "x87_frame.inc"

        .section .rodata.xrun_math_common, "a"
        .globl  __xrun_math_lib_cw, __xrun_math_masked_cw, __xrun_math_dbl_min
        .p2align 4
__xrun_math_dbl_min:                    /* 2^-1022, extended */
        .long   0, 0x80000000
        .short  0x3C01, 0
__xrun_math_lib_cw:
        .short  XF_LIB_CW
__xrun_math_masked_cw:                  /* the library's with every exception masked */
        .short  XF_LIB_CW | 0x3F

        .text
/* The caller's save area of a function whose caller's control word is not
   the library's: the status word at 0(%edx), the mode byte at 2(%edx), the
   control word at 4(%edx) (a frame's XF_SW, XF_MODE and XF_CW; the C++
   functions keep the same layout). Mode bits: XM_CALLERS, the function
   runs under the caller's word; XM_CLEARED, the entry cleared the caller's
   exception flags, which the exit gives back; XM_REPORTED, the function
   reported an error through the math error routine.

   __xrun_math_enter_other: lets a floating-point exception that the
   caller's own code left pending arise (fwait: outside the function, it is
   not repaired) and keeps the caller's status word. A caller's word that
   differs from the library's only in masking every exception serves as it
   is: loading a word with other masks drains the x87 on these processors,
   for longer than most functions take, and under a word that masks all
   the work gives the same result up to the first exception, which the
   exit sees in the flags. The flags are cleared first when the caller had
   set one of the four that tell (they would hide the work's). Under any
   other caller's word: the flags are cleared when one is set that the
   library's word unmasks (it would fault), and the library's word is
   loaded. Changes no register but the flags. */
        .globl  __xrun_math_enter_other
        .type   __xrun_math_enter_other, @function
__xrun_math_enter_other:
        fwait
        fnstsw  (%edx)
        pushl   %eax
        movzwl  4(%edx), %eax
        andl    $XF_CW_FIELDS, %eax
        cmpl    $XF_LIB_CW | 0x3F, %eax
        popl    %eax
        jne     2f
        movb    $XM_CALLERS, 2(%edx)
        testb   $0x1D, (%edx)
        jz      1f
        fnclex
        movb    $XM_CALLERS | XM_CLEARED, 2(%edx)
1:      ret
2:      movb    $0, 2(%edx)
        testb   $0x1D, (%edx)           /* flags the library's word unmasks */
        jz      3f
        fnclex
        movb    $XM_CLEARED, 2(%edx)
3:      fldcw   __xrun_math_lib_cw
        ret
        .size   __xrun_math_enter_other, .-__xrun_math_enter_other

/* __xrun_math_restore_other: the result in ST(0). Flags of the function's
   own work that the caller's word unmasks would fault in the caller: they
   are cleared. Flags the entry cleared are given back. Then the caller's
   word (loading the word already in force costs nothing). Changes %eax,
   %ecx and the flags. */
        .globl  __xrun_math_restore_other
        .type   __xrun_math_restore_other, @function
__xrun_math_restore_other:
        fnstsw  %ax
        movzwl  4(%edx), %ecx
        notl    %ecx
        andl    %eax, %ecx
        andl    $0x3F, %ecx             /* ours, unmasked by the caller */
        jnz     1f
        testb   $XM_CLEARED, 2(%edx)    /* the entry cleared the caller's */
        jnz     1f
        fldcw   4(%edx)
        ret
1:      subl    $28, %esp
        fnstenv (%esp)
        notl    %ecx
        andl    %ecx, 4(%esp)
        movzbl  (%edx), %eax
        andl    $0x3F, %eax
        orl     %eax, 4(%esp)
        movzwl  4(%edx), %eax
        movw    %ax, (%esp)
        fldenv  (%esp)
        addl    $28, %esp
        ret
        .size   __xrun_math_restore_other, .-__xrun_math_restore_other

/* __xrun_math_leave_other: a function's exit when the caller's word is not
   the library's (the frame in %ebp, the result in ST(0)). A function that
   ran under the caller's word and raised an exception that the library's
   word unmasks (and that it did not report itself) must run again as the
   library's word has it, where the exception reaches the fix-up: the
   flags are cleared, the library's word loaded, and %eax is 1. Otherwise
   the caller gets its word and flags back and %eax is 0. Changes %ecx,
   %edx and the flags. */
        .globl  __xrun_math_leave_other
        .type   __xrun_math_leave_other, @function
__xrun_math_leave_other:
        leal    XF_SW(%ebp), %edx
        testb   $XM_CALLERS, 2(%edx)
        jz      1f
        fnstsw  %ax
        testb   $0x1D, %al
        jz      2f
        testb   $XM_REPORTED, 2(%edx)
        jnz     1f
        fnclex
        movb    $XM_CLEARED, 2(%edx)    /* the caller's flags, kept at entry */
        fldcw   __xrun_math_lib_cw
        movl    $1, %eax
        ret
1:      call    __xrun_math_restore_other
        xorl    %eax, %eax
        ret
2:      testb   $XM_CLEARED, 2(%edx)    /* nothing raised: the caller's word */
        jnz     1b                      /* (its masks were in force all along) */
        fldcw   4(%edx)
        xorl    %eax, %eax
        ret
        .size   __xrun_math_leave_other, .-__xrun_math_leave_other

/* ST(0): a result below the normal double (or float) range, or zero.
   Returns it rounded to double (float), subnormal or zero, in ST(0), and
   in %eax 1 when that rounding was inexact, else 0. Under a word that
   unmasks underflow the store runs with it masked and its flag is cleared
   before that word comes back, so nothing faults; under a word that masks
   it (a caller's that masks every exception) the store raises its flags
   as any masked operation does. */
        .macro  ROUND_TINY name, store, load
        .globl  \name
        .type   \name, @function
\name:
        subl    $12, %esp
        fnstcw  (%esp)
        movzwl  (%esp), %eax
        orl     $0x0030, %eax
        cmpw    %ax, (%esp)
        je      1f
        movw    %ax, 2(%esp)
        fldcw   2(%esp)
        \store 4(%esp)
        fnclex
        fldcw   (%esp)
        jmp     2f
1:      \store 4(%esp)                 /* masked already: the flags stay */
2:      \load  4(%esp)
        fxch
        xorl    %eax, %eax
        fucomip %st(1), %st
        setne   %al
        addl    $12, %esp
        ret
        .size   \name, .-\name
        .endm

        ROUND_TINY __xrun_math_round_tiny, fstl, fldl
        ROUND_TINY __xrun_math_round_tiny_float, fsts, flds

        .section .note.GNU-stack,"",@progbits
