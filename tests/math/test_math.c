/* test_math.c - the mathematical functions at their special arguments and
 * errors: value, errno and the record the math-error handler receives, for
 * both the errors the hardware raises (repaired by the fix-up) and those
 * the functions find themselves; the x87 stack empty after every call; a
 * handler that supplies the result or changes the control word; a fault
 * inside a math function that never reaches the program's SIGFPE handler
 * while one in the program's code does; and results that do not depend on
 * the precision, rounding or masks the caller set.
 *
 * Arguments are passed as their two words and results taken whole from
 * the x87 stack (math_check.h), so that no subnormal passes through a
 * store of the test's own.
 */
#include <setjmp.h>
#include <signal.h>

#include "math_check.h"

typedef long double (*w1_t)(unsigned, unsigned);
typedef long double (*w2_t)(unsigned, unsigned, unsigned, unsigned);
typedef long double (*wi_t)(unsigned, unsigned, int);      /* ldexp */
typedef long double (*wp_t)(unsigned, unsigned, void *);   /* frexp, modf */
typedef long double (*wn_t)(int, unsigned, unsigned);      /* _jn, _yn */

#define LO(b) ((unsigned)(b))
#define HI(b) ((unsigned)((b) >> 32))

#define INF 0x7FF0000000000000ull
#define NINF 0xFFF0000000000000ull
#define QNAN 0x7FF8000000000000ull
#define INDEF 0xFFF8000000000000ull
#define PAYLOAD 0x7FF8000000000123ull  /* a quiet NaN with a payload */
#define SIGNAL 0x7FF0000000000123ull   /* the signalling NaN of the same payload */
#define SUB 0x0000000000001234ull      /* a subnormal */
#define NSUB 0x8000000000001234ull
#define ZERO 0ull
#define NZERO 0x8000000000000000ull
#define ONE 0x3FF0000000000000ull
#define NONE 0xBFF0000000000000ull
#define TWO 0x4000000000000000ull
#define HALF 0x3FE0000000000000ull
#define NHALF 0xBFE0000000000000ull
#define PI 0x400921FB54442D18ull
#define NPI 0xC00921FB54442D18ull
#define PI_2 0x3FF921FB54442D18ull
#define PI_4 0x3FE921FB54442D18ull

/* errno before each call: a value no function sets, so that "untouched"
   is seen. */
#define UNTOUCHED 77

struct row1 {
  const char *name;
  w1_t f;
  u64 x, want;
  int err;   /* errno after, UNTOUCHED for none */
  int type;  /* the handler's record type, 0: no handler call */
};

#define F1(f) #f, (w1_t)(void *)(f)

static const struct row1 k_rows1[] = {
    /* sin, cos, tan: zeros keep their sign, a subnormal is its own sine,
       infinities are domain errors, 2^63 and beyond a total loss. */
    {F1(sin), ZERO, ZERO, UNTOUCHED, 0},
    {F1(sin), NZERO, NZERO, UNTOUCHED, 0},
    {F1(sin), SUB, SUB, UNTOUCHED, 0},
    {F1(sin), NSUB, NSUB, UNTOUCHED, 0},
    {F1(sin), INF, QNAN, EDOM, 1},
    {F1(sin), PAYLOAD, PAYLOAD, UNTOUCHED, 0},
    {F1(sin), SIGNAL, PAYLOAD, EDOM, 7},
    {F1(sin), 0x43e158e460913d00ull /* 1e19 */, QNAN, ERANGE, 5},
    {F1(sin), 0xC3E0000000000000ull /* -2^63 */, QNAN, ERANGE, 5},
    {F1(cos), ZERO, ONE, UNTOUCHED, 0},
    {F1(cos), NINF, QNAN, EDOM, 1},
    {F1(cos), 0x43e158e460913d00ull, QNAN, ERANGE, 5},
    {F1(tan), NZERO, NZERO, UNTOUCHED, 0},
    {F1(tan), SUB, SUB, UNTOUCHED, 0},
    {F1(tan), INF, QNAN, EDOM, 1},
    {F1(tan), 0x43e158e460913d00ull, QNAN, ERANGE, 5},
    /* asin, acos, atan */
    {F1(asin), ONE, PI_2, UNTOUCHED, 0},
    {F1(asin), NZERO, NZERO, UNTOUCHED, 0},
    {F1(asin), SUB, SUB, UNTOUCHED, 0},
    {F1(asin), TWO, ZERO, EDOM, 1},
    {F1(asin), NINF, ZERO, EDOM, 1},
    {F1(asin), PAYLOAD, PAYLOAD, UNTOUCHED, 0},
    {F1(acos), ONE, ZERO, UNTOUCHED, 0},
    {F1(acos), NONE, PI, UNTOUCHED, 0},
    {F1(acos), ZERO, PI_2, UNTOUCHED, 0},
    {F1(acos), 0x3ff8000000000000ull /* 1.5 */, ZERO, EDOM, 1},
    {F1(atan), INF, PI_2, UNTOUCHED, 0},
    {F1(atan), NINF, 0xBFF921FB54442D18ull, UNTOUCHED, 0},
    {F1(atan), ONE, PI_4, UNTOUCHED, 0},
    {F1(atan), NSUB, NSUB, UNTOUCHED, 0},
    {F1(atan), SIGNAL, PAYLOAD, EDOM, 7},
    /* sinh, cosh, tanh: infinities are exact results, overflow an error */
    {F1(sinh), INF, INF, UNTOUCHED, 0},
    {F1(sinh), NINF, NINF, UNTOUCHED, 0},
    {F1(sinh), NZERO, NZERO, UNTOUCHED, 0},
    {F1(sinh), SUB, SUB, UNTOUCHED, 0},
    {F1(sinh), 0x4089000000000000ull /* 800 */, INF, ERANGE, 3},
    {F1(sinh), 0xc089000000000000ull /* -800 */, NINF, ERANGE, 3},
    {F1(sinh), 0xFFEFFFFFFFFFFFFFull /* -DBL_MAX */, NINF, ERANGE, 3},
    {F1(cosh), NINF, INF, UNTOUCHED, 0},
    {F1(cosh), ZERO, ONE, UNTOUCHED, 0},
    {F1(cosh), 0xc089000000000000ull, INF, ERANGE, 3},
    {F1(cosh), 0x7FEFFFFFFFFFFFFFull, INF, ERANGE, 3},
    {F1(tanh), 0x403e000000000000ull /* 30 */, ONE, UNTOUCHED, 0},
    {F1(tanh), NINF, NONE, UNTOUCHED, 0},
    {F1(tanh), NZERO, NZERO, UNTOUCHED, 0},
    {F1(tanh), NSUB, NSUB, UNTOUCHED, 0},
    {F1(tanh), 0x7FF0000000000001ull, 0x7FF8000000000001ull, EDOM, 7},
    {F1(tanh), 0xFFF8000000000001ull, 0xFFF8000000000001ull, UNTOUCHED, 0},
    /* exp */
    {F1(exp), ZERO, ONE, UNTOUCHED, 0},
    {F1(exp), NSUB, ONE, UNTOUCHED, 0},
    {F1(exp), INF, INF, UNTOUCHED, 0},
    {F1(exp), NINF, ZERO, UNTOUCHED, 0},
    {F1(exp), 0x408f400000000000ull /* 1000 */, INF, ERANGE, 3},
    {F1(exp), 0x7FEFFFFFFFFFFFFFull, INF, ERANGE, 3},
    {F1(exp), 0xc08f400000000000ull /* -1000 */, ZERO, ERANGE, 4},
    {F1(exp), 0xc087200000000000ull /* -740: subnormal, inexact */, ZERO, ERANGE, 4},
    {F1(exp), PAYLOAD, PAYLOAD, UNTOUCHED, 0},
    {F1(exp), SIGNAL, PAYLOAD, EDOM, 7},
    /* log, log10 */
    {F1(log), ONE, ZERO, UNTOUCHED, 0},
    {F1(log), ZERO, NINF, ERANGE, 2},
    {F1(log), NZERO, NINF, ERANGE, 2},
    {F1(log), NONE, INDEF, EDOM, 1},
    {F1(log), NINF, INDEF, EDOM, 1},
    {F1(log), INF, INF, UNTOUCHED, 0},
    {F1(log), 0x0000000000000001ull, 0xc0874385446d71c3ull, UNTOUCHED, 0},
    {F1(log), PAYLOAD, PAYLOAD, UNTOUCHED, 0},
    {F1(log10), 0x408f400000000000ull, 0x4008000000000000ull, UNTOUCHED, 0},
    {F1(log10), ZERO, NINF, ERANGE, 2},
    {F1(log10), NHALF, INDEF, EDOM, 1},
    /* sqrt: correctly rounded */
    {F1(sqrt), 0x7fefffffffffffffull, 0x5fefffffffffffffull, UNTOUCHED, 0},
    {F1(sqrt), 0x3fefffffffffffffull, 0x3fefffffffffffffull, UNTOUCHED, 0},
    {F1(sqrt), TWO, 0x3ff6a09e667f3bcdull, UNTOUCHED, 0},
    {F1(sqrt), NZERO, NZERO, UNTOUCHED, 0},
    {F1(sqrt), INF, INF, UNTOUCHED, 0},
    {F1(sqrt), 0x0000000000000004ull, 0x1E70000000000000ull, UNTOUCHED, 0},
    {F1(sqrt), NONE, ZERO, EDOM, 1},
    {F1(sqrt), NINF, ZERO, EDOM, 1},
    /* fabs, ceil, floor */
    {F1(fabs), NZERO, ZERO, UNTOUCHED, 0},
    {F1(fabs), NSUB, SUB, UNTOUCHED, 0},
    {F1(fabs), NINF, INF, UNTOUCHED, 0},
    {F1(fabs), SIGNAL, PAYLOAD, EDOM, 7},
    {F1(ceil), NHALF, NZERO, UNTOUCHED, 0},
    {F1(ceil), 0x4000cccccccccccdull /* 2.1 */, 0x4008000000000000ull, UNTOUCHED, 0},
    {F1(ceil), 0xc000cccccccccccdull /* -2.1 */, 0xc000000000000000ull, UNTOUCHED, 0},
    {F1(ceil), SUB, ONE, UNTOUCHED, 0},
    {F1(ceil), NSUB, NZERO, UNTOUCHED, 0},
    {F1(ceil), 0x4320000000000001ull /* 2^52 + 0.5 */, 0x4320000000000002ull, UNTOUCHED, 0},
    {F1(ceil), 0x7e37e43c8800759cull, 0x7e37e43c8800759cull, UNTOUCHED, 0},
    {F1(ceil), NINF, NINF, UNTOUCHED, 0},
    {F1(floor), HALF, ZERO, UNTOUCHED, 0},
    {F1(floor), NHALF, NONE, UNTOUCHED, 0},
    {F1(floor), NZERO, NZERO, UNTOUCHED, 0},
    {F1(floor), NSUB, NONE, UNTOUCHED, 0},
    {F1(floor), 0xc004000000000000ull /* -2.5 */, 0xc008000000000000ull, UNTOUCHED, 0},
    {F1(floor), 0x4320000000000001ull, 0x4320000000000000ull, UNTOUCHED, 0},
    {F1(floor), PAYLOAD, PAYLOAD, UNTOUCHED, 0},
    {F1(floor), SIGNAL, PAYLOAD, EDOM, 1},
    /* _erf, _erfc, _gamma */
    {F1(_erf), NZERO, NZERO, UNTOUCHED, 0},
    {F1(_erf), INF, ONE, UNTOUCHED, 0},
    {F1(_erf), NINF, NONE, UNTOUCHED, 0},
    {F1(_erf), SUB, 0x148aull, UNTOUCHED, 0},
    {F1(_erf), 0x401a666666666666ull /* 6.6 */, ONE, UNTOUCHED, 0},
    {F1(_erfc), INF, ZERO, UNTOUCHED, 0},
    {F1(_erfc), NINF, TWO, UNTOUCHED, 0},
    {F1(_erfc), SUB, ONE, UNTOUCHED, 0},
    {F1(_erfc), 0x403b000000000000ull /* 27 */, ZERO, ERANGE, 4},
    {F1(_erfc), 0x7e37e43c8800759cull, ZERO, ERANGE, 4},
    {F1(_gamma), ONE, ZERO, UNTOUCHED, 0},
    {F1(_gamma), TWO, ZERO, UNTOUCHED, 0},
    {F1(_gamma), ZERO, INF, ERANGE, 1},
    {F1(_gamma), 0xbff8000000000000ull /* -1.5 */, INDEF, EDOM, 1},
    {F1(_gamma), NINF, INDEF, EDOM, 1},
    {F1(_gamma), INF, INF, UNTOUCHED, 0},
    {F1(_gamma), 0x7f76c8e5ca239029ull /* 1e306 */, INF, ERANGE, 3},
    {F1(_gamma), PAYLOAD, PAYLOAD, UNTOUCHED, 0},
};

/* Calls f with the words of x and checks value, errno, handler record and
   the x87 stack. */
static void check_call(const char *name, long double got_ext, u64 x, u64 want, int err,
                       int type, const char *want_name) {
  u64 got = 0;
  int exact = double_bits(got_ext, &got);
  int ok = exact && got == want && errno == err && tag_word() == 0xFFFF;
  if (type) ok = ok && mh_calls == 1 && mh_type == type && xt_streq(mh_name, want_name);
  else ok = ok && mh_calls == 0;
  if (!ok) {
    ++xt_failures_in_case;
    report_row(name, x, got, want, errno, err);
    xt_put("      exact double ");
    xt_put_i(exact);
    xt_put(", handler calls ");
    xt_put_i(mh_calls);
    xt_put(" type ");
    xt_put_i(mh_type);
    xt_put(" name ");
    xt_put(mh_name);
    xt_put(", tag word ");
    xt_put_u(tag_word(), 16);
    xt_put("\n");
  }
}

/* The record's name: the function's, without the leading underscore. */
static const char *record_name(const char *f) { return f[0] == '_' ? f + 1 : f; }

XT_TEST(one_argument_special_cases) {
  unsigned i;
  for (i = 0; i < sizeof k_rows1 / sizeof k_rows1[0]; ++i) {
    const struct row1 *r = &k_rows1[i];
    long double v;
    mh_reset();
    errno = UNTOUCHED;
    v = r->f(LO(r->x), HI(r->x));
    check_call(r->name, v, r->x, r->want, r->err, r->type, record_name(r->name));
    if (r->type) XT_EQ(mh_arg1, r->x);
  }
}

struct row2 {
  const char *name;
  w2_t f;
  u64 x, y, want;
  int err, type;
};

#define F2(f) #f, (w2_t)(void *)(f)

static const struct row2 k_rows2[] = {
    /* pow: the special cases of ISO C's annex F; zero to a non-positive
       power and a negative base with a fractional exponent are domain
       errors (0.0); overflow and underflow keep the sign of an odd power. */
    {F2(pow), TWO, 0x4024000000000000ull /* 10 */, 0x4090000000000000ull, UNTOUCHED, 0},
    {F2(pow), 0xc000000000000000ull, 0x4008000000000000ull, 0xc020000000000000ull, UNTOUCHED, 0},
    {F2(pow), 0xc000000000000000ull, TWO, 0x4010000000000000ull, UNTOUCHED, 0},
    {F2(pow), ZERO, TWO, ZERO, UNTOUCHED, 0},
    {F2(pow), NZERO, 0x4008000000000000ull, NZERO, UNTOUCHED, 0},
    {F2(pow), NZERO, TWO, ZERO, UNTOUCHED, 0},
    {F2(pow), ZERO, ZERO, ZERO, EDOM, 1},
    {F2(pow), ZERO, NONE, ZERO, EDOM, 1},
    {F2(pow), NZERO, NINF, ZERO, EDOM, 1},
    {F2(pow), 0xc020000000000000ull /* -8 */, 0x3fd5555555555555ull /* 1/3 */, ZERO, EDOM, 1},
    {F2(pow), 0xc024000000000000ull /* -10 */, 0x4079000000000000ull /* 400 */, INF, ERANGE, 3},
    {F2(pow), 0xc024000000000000ull, 0x4079100000000000ull /* 401 */, NINF, ERANGE, 3},
    {F2(pow), 0xc024000000000000ull, 0xc079000000000000ull /* -400 */, ZERO, ERANGE, 4},
    {F2(pow), 0xc024000000000000ull, 0xc079100000000000ull /* -401 */, NZERO, ERANGE, 4},
    {F2(pow), NHALF, 0xc09f400000000000ull /* -2000 */, INF, ERANGE, 3},
    {F2(pow), NHALF, 0xc09f440000000000ull /* -2001 */, NINF, ERANGE, 3},
    {F2(pow), 0xc000000000000000ull, 0x43b0000000000000ull /* 2^60, even */, INF, ERANGE, 3},
    {F2(pow), TWO, 0x4090000000000000ull /* 1024 */, INF, ERANGE, 3},
    {F2(pow), TWO, 0xc090c80000000000ull /* -1074 */, 0x0000000000000001ull, UNTOUCHED, 0},
    {F2(pow), 0x4024000000000000ull, 0xc073600000000000ull /* -310 */, ZERO, ERANGE, 4},
    {F2(pow), NINF, TWO, INF, UNTOUCHED, 0},
    {F2(pow), NINF, 0x4008000000000000ull, NINF, UNTOUCHED, 0},
    {F2(pow), NINF, 0xc008000000000000ull, NZERO, UNTOUCHED, 0},
    {F2(pow), NINF, 0xc000000000000000ull, ZERO, UNTOUCHED, 0},
    {F2(pow), INF, 0xc000000000000000ull, ZERO, UNTOUCHED, 0},
    {F2(pow), INF, HALF, INF, UNTOUCHED, 0},
    {F2(pow), INF, ZERO, ONE, UNTOUCHED, 0},
    {F2(pow), PAYLOAD, NZERO, ONE, UNTOUCHED, 0},
    {F2(pow), ONE, PAYLOAD, ONE, UNTOUCHED, 0},
    {F2(pow), NONE, INF, ONE, UNTOUCHED, 0},
    {F2(pow), NONE, NINF, ONE, UNTOUCHED, 0},
    {F2(pow), HALF, INF, ZERO, UNTOUCHED, 0},
    {F2(pow), NHALF, INF, ZERO, UNTOUCHED, 0},
    {F2(pow), HALF, NINF, INF, UNTOUCHED, 0},
    {F2(pow), NHALF, NINF, INF, UNTOUCHED, 0},
    {F2(pow), TWO, NINF, ZERO, UNTOUCHED, 0},
    {F2(pow), 0xc000000000000000ull, INF, INF, UNTOUCHED, 0},
    {F2(pow), 0x4014000000000000ull, ONE, 0x4014000000000000ull, UNTOUCHED, 0},
    {F2(pow), SUB, ONE, SUB, UNTOUCHED, 0},
    {F2(pow), PAYLOAD, TWO, PAYLOAD, UNTOUCHED, 0},
    {F2(pow), TWO, PAYLOAD, PAYLOAD, UNTOUCHED, 0},
    {F2(pow), TWO, SIGNAL, PAYLOAD, EDOM, 7},
    /* atan2 */
    {F2(atan2), ZERO, ZERO, ZERO, EDOM, 1},
    {F2(atan2), NZERO, NZERO, ZERO, EDOM, 1},
    {F2(atan2), ZERO, NONE, PI, UNTOUCHED, 0},
    {F2(atan2), NZERO, NONE, NPI, UNTOUCHED, 0},
    {F2(atan2), ONE, ZERO, PI_2, UNTOUCHED, 0},
    {F2(atan2), INF, INF, PI_4, UNTOUCHED, 0},
    {F2(atan2), 0x01a56e1fc2f8f359ull /* 1e-300 */, 0x4202a05f20000000ull /* 1e10 */,
     0x000012688b70e62bull, UNTOUCHED, 0},
    {F2(atan2), SUB, ONE, SUB, UNTOUCHED, 0},
    {F2(atan2), PAYLOAD, ONE, PAYLOAD, UNTOUCHED, 0},
    /* fmod: exact, the sign of x */
    {F2(fmod), 0x401c000000000000ull, 0xc008000000000000ull, ONE, UNTOUCHED, 0},
    {F2(fmod), 0xc01c000000000000ull, 0x4008000000000000ull, NONE, UNTOUCHED, 0},
    {F2(fmod), ONE, ZERO, ZERO, EDOM, 1},
    {F2(fmod), INF, ONE, ZERO, EDOM, 1},
    {F2(fmod), 0x4014000000000000ull, INF, 0x4014000000000000ull, UNTOUCHED, 0},
    {F2(fmod), NZERO, ONE, NZERO, UNTOUCHED, 0},
    {F2(fmod), SUB, ONE, SUB, UNTOUCHED, 0},
    {F2(fmod), 0x7fefffffffffffffull, 0x0000000000000003ull, 0x0000000000000002ull, UNTOUCHED, 0},
    {F2(fmod), PAYLOAD, ONE, PAYLOAD, UNTOUCHED, 0},
    /* _hypot */
    {F2(_hypot), 0x4008000000000000ull, 0x4010000000000000ull, 0x4014000000000000ull, UNTOUCHED, 0},
    {F2(_hypot), INF, PAYLOAD, INF, UNTOUCHED, 0},
    {F2(_hypot), PAYLOAD, NINF, INF, UNTOUCHED, 0},
    {F2(_hypot), 0x7fefffffffffffffull, 0x7fe1ccf385ebc8a0ull, INF, ERANGE, 3},
    {F2(_hypot), 0x3ull, 0x4ull, 0x5ull, UNTOUCHED, 0},
    {F2(_hypot), PAYLOAD, ONE, PAYLOAD, UNTOUCHED, 0},
};

XT_TEST(two_argument_special_cases) {
  unsigned i;
  for (i = 0; i < sizeof k_rows2 / sizeof k_rows2[0]; ++i) {
    const struct row2 *r = &k_rows2[i];
    long double v;
    mh_reset();
    errno = UNTOUCHED;
    v = r->f(LO(r->x), HI(r->x), LO(r->y), HI(r->y));
    check_call(r->name, v, r->x, r->want, r->err, r->type, record_name(r->name));
    if (r->type) {
      XT_EQ(mh_arg1, r->x);
      XT_EQ(mh_arg2, r->y);
    }
  }
}

/* A caller whose word masks every exception (a program that wants IEEE
   results) gets the same results, errno values and handler calls, one
   call each, keeps its word, and keeps the flags it had raised itself:
   every row once with clean flags, once with overflow and invalid raised
   beforehand. */
static volatile double g_huge_src = 1e308, g_nan_src = 0.0;

static unsigned masked_call_prepare(int sticky) {
  _control87(_MCW_EM, _MCW_EM);
  _clear87();
  if (sticky) {
    volatile double r = g_huge_src * g_huge_src;
    r = g_nan_src / g_nan_src;
    (void)r;
  }
  mh_reset();
  errno = UNTOUCHED;
  return _status87() & 0x3F; /* the exception flags */
}

/* The caller's word and flags after the call, then the library's word. */
static void masked_call_finish(const char *name, unsigned before) {
  unsigned cw = _control87(0, 0), sw = _clear87();
  _control87(0x0322, 0xFFFF);
  if (cw != (0x0322 | _MCW_EM) || (sw & before) != before) {
    ++xt_failures_in_case;
    xt_put("    ");
    xt_put(name);
    xt_put(": control word ");
    xt_put_u(cw, 16);
    xt_put(", flags ");
    xt_put_u(sw, 16);
    xt_put(" (had ");
    xt_put_u(before, 16);
    xt_put(")\n");
  }
}

XT_TEST(special_cases_alike_under_a_word_that_masks_every_exception) {
  int sticky;
  unsigned i;
  for (sticky = 0; sticky < 2; ++sticky) {
    for (i = 0; i < sizeof k_rows1 / sizeof k_rows1[0]; ++i) {
      const struct row1 *r = &k_rows1[i];
      unsigned before = masked_call_prepare(sticky);
      long double v = r->f(LO(r->x), HI(r->x));
      int err = errno;
      masked_call_finish(r->name, before);
      errno = err;
      check_call(r->name, v, r->x, r->want, r->err, r->type, record_name(r->name));
    }
    for (i = 0; i < sizeof k_rows2 / sizeof k_rows2[0]; ++i) {
      const struct row2 *r = &k_rows2[i];
      unsigned before = masked_call_prepare(sticky);
      long double v = r->f(LO(r->x), HI(r->x), LO(r->y), HI(r->y));
      int err = errno;
      masked_call_finish(r->name, before);
      errno = err;
      check_call(r->name, v, r->x, r->want, r->err, r->type, record_name(r->name));
    }
  }
  mh_reset();
}

XT_TEST(cabs_is_hypot_of_the_parts) {
  struct _complex z = {3.0, 4.0};
  XT_CHECK(_cabs(z) == 5.0);
  z.x = -5.0;
  z.y = 12.0;
  XT_CHECK(_cabs(z) == 13.0);
  XT_EQ(tag_word(), 0xFFFF);
}

XT_TEST(frexp_splits_exactly) {
  static const struct { u64 x, want; int e; } rows[] = {
      {0x4020000000000000ull /* 8 */, HALF, 4},
      {0xc008000000000000ull /* -3 */, 0xbfe8000000000000ull, 2},
      {ZERO, ZERO, 0},
      {NZERO, NZERO, 0},
      {0x0000000000000001ull, HALF, -1073},
      {0x7fefffffffffffffull, 0x3fefffffffffffffull, 1024},
      {NINF, NINF, 0},
      {PAYLOAD, PAYLOAD, 0},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    int e = 12345;
    u64 got = 1;
    long double v;
    errno = UNTOUCHED;
    v = ((wp_t)fn(frexp))(LO(rows[i].x), HI(rows[i].x), &e);
    XT_CHECK(double_bits(v, &got));
    XT_EQ(got, rows[i].want);
    XT_EQ(e, rows[i].e);
    XT_EQ(errno, UNTOUCHED);
  }
  XT_EQ(tag_word(), 0xFFFF);
}

XT_TEST(ldexp_scales_exactly_and_reports_what_it_loses) {
  static const struct { u64 x; int n; u64 want; int err, type; } rows[] = {
      {0x4008000000000000ull, 2, 0x4028000000000000ull, UNTOUCHED, 0},
      {ONE, -1074, 0x0000000000000001ull, UNTOUCHED, 0},
      {HALF, -1073, 0x0000000000000001ull, UNTOUCHED, 0},
      {0x3ff8000000000000ull /* 1.5 */, -1074, ZERO, ERANGE, 4},
      {ONE, 1024, INF, ERANGE, 3},
      {NONE, 1024, NINF, ERANGE, 3},
      {ONE, 0x7FFFFFFF, INF, ERANGE, 3},
      {ONE, -0x7FFFFFFF - 1, ZERO, ERANGE, 4},
      {ZERO, 5000, ZERO, UNTOUCHED, 0},
      {NINF, -10, NINF, UNTOUCHED, 0},
      {SUB, 0, SUB, UNTOUCHED, 0},
      {SUB, 1074, 0x40b2340000000000ull, UNTOUCHED, 0},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    long double v;
    mh_reset();
    errno = UNTOUCHED;
    v = ((wi_t)fn(ldexp))(LO(rows[i].x), HI(rows[i].x), rows[i].n);
    check_call("ldexp", v, rows[i].x, rows[i].want, rows[i].err, rows[i].type, "ldexp");
  }
}

XT_TEST(modf_parts_carry_the_sign) {
  static const struct { u64 x, frac, whole; } rows[] = {
      {0xc004000000000000ull /* -2.5 */, NHALF, 0xc000000000000000ull},
      {0xc000000000000000ull /* -2 */, NZERO, 0xc000000000000000ull},
      {INF, ZERO, INF},
      {NINF, NZERO, NINF},
      {PAYLOAD, PAYLOAD, PAYLOAD},
      {SUB, SUB, ZERO},
      {NSUB, NSUB, NZERO},
      {0x7e37e43c8800759cull, ZERO, 0x7e37e43c8800759cull},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    u64 whole = 1, got = 1;
    long double v;
    errno = UNTOUCHED;
    v = ((wp_t)fn(modf))(LO(rows[i].x), HI(rows[i].x), &whole);
    XT_CHECK(double_bits(v, &got));
    XT_EQ(got, rows[i].frac);
    XT_EQ(whole, rows[i].whole);
    XT_EQ(errno, UNTOUCHED);
  }
  XT_EQ(tag_word(), 0xFFFF);
}

/* ---- the math-error handler ---------------------------------------- */

XT_TEST(a_handler_that_answers_supplies_the_result) {
  u64 got = 0;
  long double v;
  mh_reset();
  mh_answer = 1;
  mh_retval = 0x4045000000000000ull; /* 42 */
  errno = UNTOUCHED;
  v = ((w1_t)fn(log))(0, 0);
  XT_CHECK(double_bits(v, &got));
  XT_EQ(got, 0x4045000000000000ull);
  XT_EQ(errno, UNTOUCHED);
  XT_EQ(mh_type, 2);
  XT_STREQ(mh_name, "log");
  XT_EQ(mh_code, 3004);
  XT_EQ(mh_id, 0);
  /* An error the function finds itself: the same road. */
  errno = UNTOUCHED;
  v = ((w2_t)fn(atan2))(0, 0, 0, 0);
  XT_CHECK(double_bits(v, &got));
  XT_EQ(got, 0x4045000000000000ull);
  XT_EQ(errno, UNTOUCHED);
  XT_EQ(mh_code, 2014);
  XT_EQ(mh_id, 9);
  XT_EQ(tag_word(), 0xFFFF);
  mh_reset();
}

XT_TEST(the_handler_sees_the_codes_of_the_hardware_exceptions) {
  static const struct { w1_t f; u64 x; int code, id; } rows[] = {
      {(w1_t)(void *)(log), ZERO, 3004, 0},
      {(w1_t)(void *)(exp), 0x408f400000000000ull, 3002, 3},
      {(w1_t)(void *)(exp), 0xc08f400000000000ull, 3001, 3},
      {(w1_t)(void *)(sqrt), NONE, 3006, 18},
      {(w1_t)(void *)(sin), 0x43e158e460913d00ull, 2017, 10},
      {(w1_t)(void *)(_gamma), NONE, 2005, 22},
  };
  unsigned i, masked;
  for (masked = 0; masked < 2; ++masked) /* the caller's word masking all, too */
    for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
      mh_reset();
      if (masked) _control87(_MCW_EM, _MCW_EM);
      rows[i].f(LO(rows[i].x), HI(rows[i].x));
      _clear87();
      _control87(0x0322, 0xFFFF);
      XT_EQ(mh_calls, 1);
      XT_EQ(mh_code, rows[i].code);
      XT_EQ(mh_id, rows[i].id);
    }
  mh_reset();
}

XT_TEST(a_handler_that_changes_the_control_word_changes_the_callers) {
  mh_reset();
  mh_set_cw = _RC_CHOP;
  mh_set_cw_mask = _MCW_RC;
  ((w1_t)fn(log))(0, 0); /* repaired hardware exception */
  XT_EQ(_control87(0, 0), 0x0322 | _RC_CHOP);
  _control87(0x0322, 0xFFFF);
  ((w2_t)fn(pow))(0, 0, 0, 0); /* found by the function */
  XT_EQ(_control87(0, 0), 0x0322 | _RC_CHOP);
  _control87(0x0322, 0xFFFF);
  mh_reset();
}

/* ---- faults inside the functions and in the program ---------------- */

static jmp_buf g_jump;
static volatile int g_fpe_calls;
static void on_fpe(int sig, int code) {
  (void)sig;
  (void)code;
  ++g_fpe_calls;
  _fpreset();
  longjmp(g_jump, 1);
}

static volatile double g_zero = 0.0, g_one = 1.0;

XT_TEST(a_fault_inside_a_math_function_never_reaches_sigfpe) {
  long double v;
  u64 got = 0;
  g_fpe_calls = 0;
  signal(SIGFPE, (_sig_handler_t)(void (*)(void))on_fpe);
  if (setjmp(g_jump) == 0) {
    errno = 0;
    v = ((w1_t)fn(log))(0, 0);                    /* divide by zero */
    XT_CHECK(double_bits(v, &got) && got == NINF);
    v = ((w1_t)fn(exp))(0, 0x408f4000u);          /* overflow at the store */
    XT_CHECK(double_bits(v, &got) && got == INF);
    v = ((w1_t)fn(sqrt))(0, 0xbff00000u);         /* invalid */
    XT_CHECK(double_bits(v, &got) && got == ZERO);
    v = ((w2_t)fn(fmod))(0, 0x3ff00000u, 0, 0);    /* invalid */
    XT_CHECK(double_bits(v, &got) && got == ZERO);
    v = ((w2_t)fn(pow))(0, 0x40000000u, 0, 0x40c00000u); /* 2^8192: overflow */
    XT_CHECK(double_bits(v, &got) && got == INF);
    XT_EQ(g_fpe_calls, 0);
    XT_EQ(tag_word(), 0xFFFF);
    /* The program's own division by zero still reaches its handler. */
    signal(SIGFPE, (_sig_handler_t)(void (*)(void))on_fpe);
    {
      volatile double r = g_one / g_zero;
      (void)r;
    }
    XT_CHECK(0); /* not reached */
  }
  XT_EQ(g_fpe_calls, 1);
  XT_EQ(_control87(0, 0), 0x0322);
  signal(SIGFPE, SIG_DFL);
}

/* ---- the caller's control word --------------------------------------- */

static u64 bits_of_call(w1_t f, u64 x) {
  u64 b = 0;
  double_bits(f(LO(x), HI(x)), &b);
  return b;
}

XT_TEST(results_do_not_depend_on_the_callers_control_word) {
  static const struct { w1_t f; u64 x; } rows[] = {
      {(w1_t)(void *)(sin), 0x3fb999999999999aull},
      {(w1_t)(void *)(cos), 0x430c6bf526340000ull},
      {(w1_t)(void *)(tan), 0x4002d97c7f3321d2ull},
      {(w1_t)(void *)(exp), 0x40862e3d70a3d70aull},
      {(w1_t)(void *)(log), 0x3fb999999999999aull},
      {(w1_t)(void *)(sqrt), TWO},
      {(w1_t)(void *)(atan), 0x4008000000000000ull},
      {(w1_t)(void *)(sinh), 0x4004000000000000ull},
      {(w1_t)(void *)(tanh), 0x3fb999999999999aull},
      {(w1_t)(void *)(floor), 0xc004000000000000ull},
      {(w1_t)(void *)(ceil), 0x4004000000000000ull},
      {(w1_t)(void *)(_erf), 0x3ff8000000000000ull},
      {(w1_t)(void *)(_gamma), 0x401a666666666666ull},
      {(w1_t)(void *)(_j0), 0x4024000000000000ull},
      {(w1_t)(void *)(_y1), 0x3fb999999999999aull},
  };
  static const unsigned words[] = {0x0322 & ~_MCW_PC,          /* 24-bit precision */
                                   (0x0322 & ~_MCW_PC) | _PC_53, 0x0322 | _RC_UP,
                                   0x0322 | _RC_CHOP, 0x0322 | _RC_DOWN, 0x033F, 0x0F3F};
  unsigned i, w;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    u64 want = bits_of_call(rows[i].f, rows[i].x);
    for (w = 0; w < sizeof words / sizeof words[0]; ++w) {
      u64 got;
      _control87(words[w], 0xFFFF);
      got = bits_of_call(rows[i].f, rows[i].x);
      XT_EQ(_control87(0, 0), words[w]);
      _control87(0x0322, 0xFFFF);
      if (got != want) report_row("under another control word", rows[i].x, got, want, w, 0);
      XT_EQ(got, want);
    }
  }
  XT_EQ(tag_word(), 0xFFFF);
}

XT_TEST(errors_are_reported_whatever_the_caller_masked) {
  u64 got = 0;
  long double v;
  _control87(_MCW_EM, _MCW_EM);
  mh_reset();
  errno = 0;
  v = ((w1_t)fn(log))(0, 0xbff00000u);
  XT_CHECK(double_bits(v, &got) && got == INDEF);
  XT_EQ(errno, EDOM);
  XT_EQ(mh_calls, 1);
  errno = 0;
  v = ((w1_t)fn(exp))(0, 0x408f4000u);
  XT_CHECK(double_bits(v, &got) && got == INF);
  XT_EQ(errno, ERANGE);
  XT_EQ(_control87(0, 0), 0x0322 | _MCW_EM);
  _control87(0x0322, 0xFFFF);
  mh_reset();
}

static volatile double g_inf_src = 1e308;

XT_TEST(the_callers_exception_flags_survive_a_call) {
  volatile double big;
  _control87(_MCW_EM, _MCW_EM);
  _clear87();
  big = g_inf_src * g_inf_src; /* a masked overflow: its flag stays set */
  (void)big;
  XT_CHECK(_status87() & _EM_OVERFLOW);
  ((w1_t)fn(sin))(0, 0x3ff00000u);
  ((w1_t)fn(log))(0, 0); /* an error inside: repaired, flags kept */
  ((w1_t)fn(_j0))(0, 0x40140000u);
  XT_CHECK(_status87() & _EM_OVERFLOW);
  XT_EQ(_status87() & (_EM_INVALID | _EM_ZERODIVIDE), 0);
  XT_EQ(_control87(0, 0), 0x0322 | _MCW_EM);
  _clear87();
  _control87(0x0322, 0xFFFF);
  mh_reset();
}

XT_TEST(control87_reads_back_what_was_written) {
  static const struct { unsigned bits, mask, want; } rows[] = {
      {0x0322, 0xFFFF, 0x0322},             /* the x87 reads bit 6 as 1: not shown */
      {0x037F, 0xFFFF, 0x033F},             /* nor kept: it is reserved */
      {_PC_24, _MCW_PC, 0x0022},
      {_RC_UP | _PC_53, _MCW_RC | _MCW_PC, 0x0A22},
      {_EM_UNDERFLOW, _EM_UNDERFLOW, 0x0332},
      {0xFFFF, 0, 0x0322},                  /* a zero mask changes nothing */
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    _control87(0x0322, 0xFFFF);
    _control87(rows[i].bits, rows[i].mask);
    XT_EQ(_control87(0, 0), rows[i].want);
  }
  _control87(0x0322, 0xFFFF);
}

XT_MAIN
