/* frame_i386.S - a function compiled the way code with frame-based C++
 * exception handling is: it registers __FrameHandler, keeps a state block
 * with the state table its description names, runs the description's
 * body, and holds the catch-dispatch code that the table's try entries name (xt_catch).
 *
 *   int xt_frame(const struct xt_frame_desc *desc, void *arg)
 *
 * desc: table, object, subobject word, body, dispatch, try level. The body
 * is called with (frame base, arg) and its result returned. The
 * catch-dispatch code calls dispatch(frame base, arg): 0 means no clause
 * takes the exception (__ReThrow(0)); any other value ends the handler
 * with __CleanupCatch(level) and xt_frame returns that value.
 *
 * Frame: ebp-4 handler, ebp-8 previous registration, ebp-12 the state
 * block's offset (-32), ebp-32 the state block, ebp-36 the result, ebp-48
 * saved registers, ebp-112 64 bytes of locals for the body.
 */
        .text
        .globl  xt_frame
        .type   xt_frame, @function
xt_frame:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   $__FrameHandler
        pushl   %fs:0
        pushl   $-32
        subl    $116, %esp
        movl    %ebx, -40(%ebp)
        movl    %esi, -44(%ebp)
        movl    %edi, -48(%ebp)
        movl    8(%ebp), %eax
        movl    $0, -32(%ebp)
        movl    %esp, -28(%ebp)
        movl    0(%eax), %ecx
        movl    %ecx, -24(%ebp)
        movl    4(%eax), %ecx
        movl    %ecx, -20(%ebp)
        movl    8(%eax), %ecx
        movl    %ecx, -16(%ebp)
        movl    $0, -36(%ebp)
        leal    -8(%ebp), %ecx
        movl    %ecx, %fs:0
        movl    12(%ebp), %ecx
        movl    %ecx, 4(%esp)
        movl    %ebp, (%esp)
        call    *12(%eax)
        movl    %eax, -36(%ebp)
.Lxt_done:
        movl    $0, -32(%ebp)
        movl    -8(%ebp), %ecx
        movl    %ecx, %fs:0
        movl    -40(%ebp), %ebx
        movl    -44(%ebp), %esi
        movl    -48(%ebp), %edi
        movl    -36(%ebp), %eax
        leave
        ret
        .size   xt_frame, .-xt_frame

        .globl  xt_catch
        .type   xt_catch, @function
xt_catch:
        movl    %esp, -28(%ebp)
        andl    $-16, %esp
        subl    $16, %esp
        movl    8(%ebp), %eax
        movl    12(%ebp), %ecx
        movl    %ecx, 4(%esp)
        movl    %ebp, (%esp)
        call    *16(%eax)
        testl   %eax, %eax
        jz      1f
        movl    %eax, -36(%ebp)
        movl    8(%ebp), %eax
        pushl   20(%eax)
        call    __CleanupCatch
        addl    $4, %esp
        jmp     .Lxt_done
1:      movl    $0, (%esp)
        call    __ReThrow
        call    abort
        .size   xt_catch, .-xt_catch

        .section .note.GNU-stack,"",@progbits
