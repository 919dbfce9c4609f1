/* math.h - mathematics. */
#ifndef _MATH_H
#define _MATH_H

#include <_xrun_defs.h>

/* What the math-error handler receives. */
struct _exception {
  int type;          /* 1 domain, 2 singularity, 3 overflow, 4 underflow,
                        5 total loss of significance, 7 other */
  const char *name;  /* the function's name */
  double arg1;
  double arg2;
  double retval;     /* to be filled by a handler that returns non-zero */
};

__XRUN_BEGIN_DECLS

/* The library's math-error handler: returns 0 (take the default result).
   A program may supply its own. */
int _matherr(struct _exception *record, int code, int function);

__XRUN_END_DECLS

#endif
