/* sqrt.S - sqrt on the x87, with the precision control at 53 bits: the
 * processor's square root then rounds once, to double, and the result is
 * correctly rounded (a square root taken in extended precision and then
 * rounded to double would round twice). x < 0 is an invalid operation:
 * the fix-up gives the error result.
 */
#include "x87_frame.inc"

        MATH_ENTRY sqrt, 18
        fnstcw  XF_D(%ebp)              /* the word in force, at 53 bits: only */
        andw    $~0x0100, XF_D(%ebp)    /* the precision changes, which costs */
        fldcw   XF_D(%ebp)              /* little */
        fldl    XF_ARG1(%ebp)
        fsqrt
        MATH_RETURN_LOADED sqrt
        MATH_END sqrt

        .section .note.GNU-stack,"",@progbits
