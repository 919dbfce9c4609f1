/* setjmp.h - non-local jumps. The buffer holds the caller's frame pointer,
   the resume address, the stack pointer, the three preserved registers,
   the head of the thread's exception-registration chain and the
   floating-point control word. */
#ifndef _SETJMP_H
#define _SETJMP_H

#include <_xrun_defs.h>

typedef int jmp_buf[8];

__XRUN_BEGIN_DECLS

int setjmp(jmp_buf env) __attribute__((__returns_twice__));
void longjmp(jmp_buf env, int value) __XRUN_NORETURN;

__XRUN_END_DECLS

/* The POSIX forms: there is no signal mask to keep or restore, so they are
   setjmp and longjmp. */
typedef jmp_buf sigjmp_buf;
#define _setjmp(env) setjmp(env)
#define _longjmp(env, value) longjmp(env, value)
#define sigsetjmp(env, savemask) setjmp(env)
#define siglongjmp(env, value) longjmp(env, value)

#endif
