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

/* Infinities and quiet NaNs. */
extern const double _infinity;
extern const double _dposqnan;
extern const float _fposinfi;
extern const float _fposqnan;
extern const long double _LHUGE_VAL;
extern const long double _ldposinfi;
extern const long double _ldposqnan;
#define HUGE_VAL _infinity

/* Their spellings, and the IEEE bit masks. */
extern const char *const _NAN_STR, *const _LC_NAN_STR, *const _INFINITY_STR,
    *const _LC_INFINITY_STR, *const _INF_STR, *const _LC_INF_STR;
extern const int _NAN_LEN, _INFINITY_LEN, _INF_LEN;
extern const unsigned int _IEEE_DBL_SIGN_NEG_MASK, _MAKE_DBL_POSITIVE, _IEEE_DBL_ALL_EXP_MASK,
    _IEEE_DBL_INF_MASK, _IEEE_LDBL_INF_MASK;
extern const unsigned short _IEEE_LDBL_SIGN_NEG_MASK, _MAKE_LDBL_POSITIVE,
    _IEEE_LDBL_ALL_EXP_MASK;

/* The library's math-error handler: returns 0 (take the default result).
   A program may supply its own. */
int _matherr(struct _exception *record, int code, int function);

__XRUN_END_DECLS

#endif
