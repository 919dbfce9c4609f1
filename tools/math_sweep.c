/* math_sweep.c - the accuracy sweep of the mathematical functions
 * (run by tools/math-sweep).
 *
 * One source, built twice. Built with xrun-cc it computes each function
 * at N pseudo-random arguments across its useful domain and writes the
 * arguments and results to standard output (binary). Built with the
 * system's gcc -m32 and libm, it reads that stream and compares every
 * result with the function computed in long double by the system's
 * library (the reference), and also measures the system's own double
 * function the same way; it prints, per function, the largest error of
 * each in units in the last place. For the oscillating Bessel functions
 * the unit is that of the envelope sqrt(2/(pi x)) (1 below x = 1) where
 * that exceeds the value, since near their zeros no formulation keeps
 * relative accuracy. Functions whose results are exact are compared bit
 * for bit with the system's.
 *
 *   math_sweep_xrun [N] | math_sweep_sys [N]
 */
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef unsigned long long u64;

/* xorshift64: the same arguments on both sides. */
static u64 g_state;
static u64 next(void) {
  g_state ^= g_state << 13;
  g_state ^= g_state >> 7;
  g_state ^= g_state << 17;
  return g_state;
}
static double unit(void) { return (double)(next() >> 11) * (1.0 / 9007199254740992.0); }
static double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
/* |x| log-uniform in [2^lo, 2^hi], with a random sign when `sign`. */
static double logu(int lo, int hi, int sign) {
  double e = uniform(lo, hi), m = 1.0 + unit();
  double x = ldexp(m, (int)floor(e));
  return sign && (next() & 1) ? -x : x;
}

/* MATH_SWEEP_ONLY, when set, names the functions to sweep (separated by
   spaces or commas); each keeps the arguments it has in a whole sweep. */
static int selected(const char *name) {
  const char *only = getenv("MATH_SWEEP_ONLY"), *p;
  size_t n = strlen(name);
  if (!only || !*only) return 1;
  for (p = only; (p = strstr(p, name)) != 0; p += n)
    if ((p == only || p[-1] == ' ' || p[-1] == ',') && (p[n] == 0 || p[n] == ' ' || p[n] == ','))
      return 1;
  return 0;
}

enum kind { ONE, TWO, INT_ARG, EXACT_ONE, EXACT_TWO, FREXP, LDEXP, MODF };

struct fn {
  const char *name;
  enum kind kind;
  int bessel;        /* error in units of the envelope */
  unsigned ulps;     /* the target (for the table) */
  void (*args)(double *x, double *y, int *n);
};

#define A1(name, expr) \
  static void name(double *x, double *y, int *n) { (void)y; (void)n; *x = (expr); }

A1(a_trig, logu(-30, 30, 1))
A1(a_unit, uniform(-1, 1))
A1(a_hyp, uniform(-710, 710))
A1(a_tanh, uniform(-20, 20))
A1(a_exp, uniform(-708, 709.7))
A1(a_log, logu(-1022, 1023, 0))
A1(a_all, logu(-1022, 1023, 1))
A1(a_round, next() & 1 ? uniform(-1e6, 1e6) : logu(-60, 60, 1))
A1(a_erf, uniform(-6, 6))
A1(a_erfc, uniform(-5, 26))
A1(a_gamma, next() & 1 ? uniform(0.001, 12) : logu(-20, 60, 0))
A1(a_bessel, next() & 1 ? uniform(0, 30) : logu(-10, 20, 0))
A1(a_bessel_pos, next() & 1 ? uniform(0.05, 30) : logu(-10, 20, 0))

static void a_atan2(double *x, double *y, int *n) {
  (void)n;
  *x = logu(-30, 30, 1);
  *y = logu(-30, 30, 1);
}
static void a_pow(double *x, double *y, int *n) {
  (void)n;
  if (next() & 1) {
    /* |y log2 x| up to about 1000; the arguments are built by exact
       operations only, so both sides make the same */
    int e = (int)uniform(-20, 20);
    *x = ldexp(1.0 + unit(), e);
    *y = uniform(-1000, 1000) / (e < 0 ? -e : e + 1);
  } else {
    *x = 1 + uniform(-1e-3, 1e-3);
    *y = uniform(-5e5, 5e5);
  }
  if (next() % 8 == 0) { /* negative bases with whole exponents */
    *x = -*x;
    *y = floor(*y);
  }
}
static void a_hypot(double *x, double *y, int *n) {
  (void)n;
  *x = logu(-500, 500, 1);
  *y = next() & 1 ? logu(-500, 500, 1) : *x * uniform(-4, 4);
}
static void a_fmod(double *x, double *y, int *n) {
  (void)n;
  *x = logu(-100, 100, 1);
  *y = logu(-100, 100, 1);
}
static void a_ldexp(double *x, double *y, int *n) {
  (void)y;
  *x = logu(-100, 100, 1);
  *n = (int)(next() % 1800) - 900;
}
static void a_jn(double *x, double *y, int *n) {
  (void)y;
  *n = 2 + (int)(next() % 40);
  *x = uniform(0.1, 100);
}

static const struct fn k_fns[] = {
    {"sin", ONE, 0, 1, a_trig},     {"cos", ONE, 0, 1, a_trig},       {"tan", ONE, 0, 1, a_trig},
    {"asin", ONE, 0, 1, a_unit},    {"acos", ONE, 0, 1, a_unit},      {"atan", ONE, 0, 1, a_trig},
    {"atan2", TWO, 0, 1, a_atan2},  {"sinh", ONE, 0, 1, a_hyp},       {"cosh", ONE, 0, 1, a_hyp},
    {"tanh", ONE, 0, 1, a_tanh},    {"exp", ONE, 0, 1, a_exp},        {"log", ONE, 0, 1, a_log},
    {"log10", ONE, 0, 1, a_log},    {"pow", TWO, 0, 1, a_pow},        {"sqrt", ONE, 0, 0, a_log},
    {"fabs", EXACT_ONE, 0, 0, a_all}, {"ceil", EXACT_ONE, 0, 0, a_round},
    {"floor", EXACT_ONE, 0, 0, a_round}, {"fmod", EXACT_TWO, 0, 0, a_fmod},
    {"frexp", FREXP, 0, 0, a_all},  {"ldexp", LDEXP, 0, 0, a_ldexp},  {"modf", MODF, 0, 0, a_round},
    {"hypot", TWO, 0, 1, a_hypot},  {"erf", ONE, 0, 0, a_erf},        {"erfc", ONE, 0, 0, a_erfc},
    {"gamma", ONE, 0, 0, a_gamma},  {"j0", ONE, 1, 0, a_bessel},      {"j1", ONE, 1, 0, a_bessel},
    {"y0", ONE, 1, 0, a_bessel_pos}, {"y1", ONE, 1, 0, a_bessel_pos}, {"jn", INT_ARG, 1, 0, a_jn},
    {"yn", INT_ARG, 1, 0, a_jn},
};
#define NFNS (sizeof k_fns / sizeof k_fns[0])

/* One record per argument: x, y (or n), the result, a second result. */
struct rec {
  double x, y, r, r2;
};


/* ---- the float, long double and C99 functions --------------------------- */

enum ity { TF, TD, TL };

struct ifn {
  const char *name;
  enum ity ty;
  int nargs;   /* 1, 2 or 3 */
  int exact;   /* compared bit for bit with the system's */
  unsigned ulps;
  void (*args)(long double *x, long double *y, long double *z);
};

/* Arguments: generated in double or long double, then narrowed to the
   function's type (the same way on both sides). */
static long double unit_l(void) { return (long double)next() * 0x1p-64L; }
static long double logu_l(int lo, int hi, int sign) {
  long double e = lo + (hi - lo) * unit_l(), m = 1 + unit_l();
  int k = (int)e - (e < 0 && e != (int)e);
  long double x = ldexpl(m, k); /* both sides round a denormal the same way */
  return sign && (next() & 1) ? -x : x;
}
static long double uni_l(long double lo, long double hi) { return lo + (hi - lo) * unit_l(); }

#define I1(name, expr) \
  static void name(long double *x, long double *y, long double *z) { (void)y; (void)z; *x = (expr); }
#define I2(name, ex, ey) \
  static void name(long double *x, long double *y, long double *z) { (void)z; *x = (ex); *y = (ey); }

I1(f_trig, next() % 8 ? logu_l(-20, 20, 1) : logu_l(20, 120, 1))
I1(f_unit, uniform(-1, 1))
I1(f_all, logu_l(-149, 127, 1))
I1(f_pos, next() & 1 ? logu_l(-149, 127, 0) : uniform(0.5, 2))
I1(f_exp, uniform(-104, 88.7))
I1(f_exp2, uniform(-150, 127.9))
I1(f_expm1, next() & 1 ? uniform(-20, 88) : logu_l(-30, 0, 1))
I1(f_log1p, next() & 1 ? uniform(-0.999, 2) : logu_l(-30, 100, 0))
I1(f_hyp, next() & 1 ? uniform(-89, 89) : logu_l(-20, 0, 1))
I1(f_tanh, uniform(-10, 10))
I1(f_acosh, next() & 1 ? 1 + logu_l(-24, 4, 0) : logu_l(0, 127, 0))
I1(f_atanh, next() & 1 ? uniform(-1, 1) : logu_l(-30, -1, 1))
I1(f_erf, uniform(-5, 5))
I1(f_erfc, uniform(-4, 10.5))
I1(f_tgamma, next() & 1 ? uniform(-30, 35.5) : logu_l(-30, 5, 0))
I1(f_lgamma, next() & 1 ? uniform(0.01, 40) : logu_l(-20, 120, 0))
I2(f_atan2, logu_l(-30, 30, 1), logu_l(-30, 30, 1))
I2(f_hypot, logu_l(-140, 125, 1), logu_l(-140, 125, 1))
I2(f_fmod, logu_l(-40, 40, 1), logu_l(-40, 40, 1))
static void f_pow(long double *x, long double *y, long double *z) {
  (void)z;
  if (next() & 1) {
    int e = (int)uniform(-20, 20);
    *x = ldexp(1.0 + unit(), e);
    *y = uniform(-120, 120) / (e < 0 ? -e : e + 1);
  } else {
    *x = 1 + uniform(-1e-2, 1e-2);
    *y = uniform(-5e3, 5e3);
  }
  if (next() % 8 == 0) {
    *x = -*x;
    *y = floor(*y);
  }
}
static void f_fma(long double *x, long double *y, long double *z) {
  *x = logu_l(-60, 60, 1);
  *y = logu_l(-60, 60, 1);
  *z = next() & 1 ? logu_l(-120, 120, 1) : -(float)*x * (float)*y * (1 + uniform(-1e-6, 1e-6));
}
I1(d_all, logu_l(-1074, 1023, 1))
I1(d_pos, next() & 1 ? logu_l(-1074, 1023, 0) : uniform(0.5, 2))
I1(d_exp2, uniform(-1075, 1023.9))
I1(d_expm1, next() & 1 ? uniform(-40, 709) : logu_l(-60, 0, 1))
I1(d_log1p, next() & 1 ? uniform(-0.999, 2) : logu_l(-60, 1000, 0))
I1(d_acosh, next() & 1 ? 1 + logu_l(-52, 4, 0) : logu_l(0, 1023, 0))
I1(d_atanh, next() & 1 ? uniform(-1, 1) : logu_l(-60, -1, 1))
I1(d_erf, uniform(-6, 6))
I1(d_erfc, uniform(-6, 27.2))
I1(d_tgamma, next() & 1 ? uniform(-170, 171.6) : logu_l(-60, 7, 0))
I1(d_lgamma, next() & 1 ? uniform(0.01, 40) : logu_l(-60, 1000, 0))
I2(d_hypot, logu_l(-1070, 1020, 1), logu_l(-1070, 1020, 1))
I2(d_fmod, logu_l(-300, 300, 1), logu_l(-300, 300, 1))
static void d_fma(long double *x, long double *y, long double *z) {
  *x = logu_l(-500, 500, 1);
  *y = logu_l(-500, 500, 1);
  *z = next() & 1 ? logu_l(-1000, 1000, 1) : -(double)*x * (double)*y * (1 + uniform(-1e-12, 1e-12));
}
I1(l_trig, next() % 8 ? logu_l(-30, 30, 1) : logu_l(30, 16000, 1))
I1(l_unit, uni_l(-1, 1))
I1(l_all, logu_l(-16440, 16383, 1))
I1(l_pos, next() & 1 ? logu_l(-16440, 16383, 0) : uni_l(0.5L, 2))
I1(l_exp, uni_l(-11399, 11356.5L))
I1(l_exp2, uni_l(-16445, 16383.9L))
I1(l_expm1, next() & 1 ? uni_l(-50, 11356) : logu_l(-70, 0, 1))
I1(l_log1p, next() & 1 ? uni_l(-0.999L, 2) : logu_l(-70, 16000, 0))
I1(l_hyp, next() & 1 ? uni_l(-11357, 11357) : logu_l(-40, 0, 1))
I1(l_tanh, uni_l(-25, 25))
I1(l_acosh, next() & 1 ? 1 + logu_l(-63, 4, 0) : logu_l(0, 16383, 0))
I1(l_atanh, next() & 1 ? uni_l(-1, 1) : logu_l(-70, -1, 1))
I1(l_erf, uni_l(-7, 7))
I1(l_erfc, uni_l(-7, 106.5L))
I1(l_tgamma, next() & 1 ? uni_l(-1700, 1755) : logu_l(-70, 7, 0))
I1(l_lgamma, next() & 1 ? uni_l(0.01L, 40) : logu_l(-70, 16000, 0))
I2(l_atan2, logu_l(-60, 60, 1), logu_l(-60, 60, 1))
I2(l_hypot, logu_l(-16400, 16380, 1), logu_l(-16400, 16380, 1))
I2(l_fmod, logu_l(-3000, 3000, 1), logu_l(-3000, 3000, 1))
static void l_pow(long double *x, long double *y, long double *z) {
  (void)z;
  if (next() & 1) {
    int e = (int)uniform(-60, 60);
    *x = ldexp(1.0 + unit(), e) * (1 + unit_l() * 0x1p-40L);
    *y = uni_l(-16000, 16000) / (e < 0 ? -e : e + 1);
  } else {
    *x = 1 + uni_l(-1e-3L, 1e-3L);
    *y = uni_l(-1e7L, 1e7L);
  }
  if (next() % 8 == 0) {
    *x = -*x;
    *y = floorl(*y);
  }
}
static void l_fma(long double *x, long double *y, long double *z) {
  *x = logu_l(-5000, 5000, 1);
  *y = logu_l(-5000, 5000, 1);
  *z = next() & 1 ? logu_l(-10000, 10000, 1) : -(*x) * (*y) * (1 + uni_l(-1e-15L, 1e-15L));
}

static const struct ifn k_iso[] = {
    {"sinf", TF, 1, 0, 1, f_trig},      {"cosf", TF, 1, 0, 1, f_trig},
    {"tanf", TF, 1, 0, 1, f_trig},      {"asinf", TF, 1, 0, 1, f_unit},
    {"acosf", TF, 1, 0, 1, f_unit},     {"atanf", TF, 1, 0, 1, f_all},
    {"atan2f", TF, 2, 0, 1, f_atan2},   {"sinhf", TF, 1, 0, 1, f_hyp},
    {"coshf", TF, 1, 0, 1, f_hyp},      {"tanhf", TF, 1, 0, 1, f_tanh},
    {"expf", TF, 1, 0, 1, f_exp},       {"exp2f", TF, 1, 0, 1, f_exp2},
    {"expm1f", TF, 1, 0, 1, f_expm1},   {"logf", TF, 1, 0, 1, f_pos},
    {"log2f", TF, 1, 0, 1, f_pos},      {"log10f", TF, 1, 0, 1, f_pos},
    {"log1pf", TF, 1, 0, 1, f_log1p},   {"powf", TF, 2, 0, 1, f_pow},
    {"sqrtf", TF, 1, 1, 0, f_pos},      {"cbrtf", TF, 1, 0, 1, f_all},
    {"hypotf", TF, 2, 0, 1, f_hypot},   {"asinhf", TF, 1, 0, 1, f_all},
    {"acoshf", TF, 1, 0, 1, f_acosh},   {"atanhf", TF, 1, 0, 1, f_atanh},
    {"erff", TF, 1, 0, 1, f_erf},       {"erfcf", TF, 1, 0, 1, f_erfc},
    {"tgammaf", TF, 1, 0, 1, f_tgamma}, {"lgammaf", TF, 1, 0, 1, f_lgamma},
    {"fmodf", TF, 2, 1, 0, f_fmod},     {"remainderf", TF, 2, 1, 0, f_fmod},
    {"fdimf", TF, 2, 1, 0, f_fmod},     {"fmaf", TF, 3, 1, 0, f_fma},
    {"cbrt", TD, 1, 0, 1, d_all},       {"exp2", TD, 1, 0, 1, d_exp2},
    {"expm1", TD, 1, 0, 1, d_expm1},    {"log2", TD, 1, 0, 1, d_pos},
    {"log1p", TD, 1, 0, 1, d_log1p},    {"hypot", TD, 2, 0, 1, d_hypot},
    {"asinh", TD, 1, 0, 1, d_all},      {"acosh", TD, 1, 0, 1, d_acosh},
    {"atanh", TD, 1, 0, 1, d_atanh},    {"erf", TD, 1, 0, 0, d_erf},
    {"erfc", TD, 1, 0, 0, d_erfc},      {"tgamma", TD, 1, 0, 0, d_tgamma},
    {"lgamma", TD, 1, 0, 0, d_lgamma},  {"remainder", TD, 2, 1, 0, d_fmod},
    {"fdim", TD, 2, 1, 0, d_fmod},      {"fma", TD, 3, 1, 0, d_fma},
    {"sinl", TL, 1, 0, 1, l_trig},      {"cosl", TL, 1, 0, 1, l_trig},
    {"tanl", TL, 1, 0, 1, l_trig},      {"asinl", TL, 1, 0, 1, l_unit},
    {"acosl", TL, 1, 0, 1, l_unit},     {"atanl", TL, 1, 0, 1, l_all},
    {"atan2l", TL, 2, 0, 1, l_atan2},   {"sinhl", TL, 1, 0, 1, l_hyp},
    {"coshl", TL, 1, 0, 1, l_hyp},      {"tanhl", TL, 1, 0, 1, l_tanh},
    {"expl", TL, 1, 0, 1, l_exp},       {"exp2l", TL, 1, 0, 1, l_exp2},
    {"expm1l", TL, 1, 0, 1, l_expm1},   {"logl", TL, 1, 0, 1, l_pos},
    {"log2l", TL, 1, 0, 1, l_pos},      {"log10l", TL, 1, 0, 1, l_pos},
    {"log1pl", TL, 1, 0, 1, l_log1p},   {"powl", TL, 2, 0, 1, l_pow},
    {"sqrtl", TL, 1, 1, 0, l_pos},      {"cbrtl", TL, 1, 0, 1, l_all},
    {"hypotl", TL, 2, 0, 1, l_hypot},   {"asinhl", TL, 1, 0, 1, l_all},
    {"acoshl", TL, 1, 0, 1, l_acosh},   {"atanhl", TL, 1, 0, 1, l_atanh},
    {"erfl", TL, 1, 0, 0, l_erf},       {"erfcl", TL, 1, 0, 0, l_erfc},
    {"tgammal", TL, 1, 0, 0, l_tgamma}, {"lgammal", TL, 1, 0, 0, l_lgamma},
    {"fmodl", TL, 2, 1, 0, l_fmod},     {"remainderl", TL, 2, 1, 0, l_fmod},
    {"fdiml", TL, 2, 1, 0, l_fmod},     {"fmal", TL, 3, 1, 0, l_fma},
};
#define NISO (sizeof k_iso / sizeof k_iso[0])

/* The arguments of one case, narrowed to the function's type. */
static void iso_args(const struct ifn *f, long double *x, long double *y, long double *z) {
  *x = *y = *z = 0;
  f->args(x, y, z);
  if (f->ty == TF) *x = (float)*x, *y = (float)*y, *z = (float)*z;
  if (f->ty == TD) *x = (double)*x, *y = (double)*y, *z = (double)*z;
}

/* One record per case: the 80 bits of each value in 16 bytes (the two
   sides lay out long double differently). */
struct irec {
  unsigned char x[16], y[16], z[16], r[16];
};
static void put80(unsigned char *p, long double v) {
  memset(p, 0, 16);
  memcpy(p, &v, 10);
}
static long double get80(const unsigned char *p) {
  long double v = 0;
  memcpy(&v, p, 10);
  return v;
}

/* The library's function of a name (the system's names of the same
   functions in the system build), on both sides. */
#ifndef __XRUNLIB__
#define _hypot hypot
#define _erf erf
#define _erfc erfc
#define _gamma lgamma
#define _j0 j0
#define _j1 j1
#define _y0 y0
#define _y1 y1
#define _jn jn
#define _yn yn
#endif
#define IS(s) (strcmp(name, s) == 0)

static double call(const char *name, double x, double y, int n, double *r2) {
  int e;
  *r2 = 0;
  if (IS("sin")) return sin(x);
  if (IS("cos")) return cos(x);
  if (IS("tan")) return tan(x);
  if (IS("asin")) return asin(x);
  if (IS("acos")) return acos(x);
  if (IS("atan")) return atan(x);
  if (IS("atan2")) return atan2(x, y);
  if (IS("sinh")) return sinh(x);
  if (IS("cosh")) return cosh(x);
  if (IS("tanh")) return tanh(x);
  if (IS("exp")) return exp(x);
  if (IS("log")) return log(x);
  if (IS("log10")) return log10(x);
  if (IS("pow")) return pow(x, y);
  if (IS("sqrt")) return sqrt(x);
  if (IS("fabs")) return fabs(x);
  if (IS("ceil")) return ceil(x);
  if (IS("floor")) return floor(x);
  if (IS("fmod")) return fmod(x, y);
  if (IS("frexp")) {
    double m = frexp(x, &e);
    *r2 = e;
    return m;
  }
  if (IS("ldexp")) return ldexp(x, n);
  if (IS("modf")) return modf(x, r2);
  if (IS("hypot")) return _hypot(x, y);
  if (IS("erf")) return _erf(x);
  if (IS("erfc")) return _erfc(x);
  if (IS("gamma")) return _gamma(x);
  if (IS("j0")) return _j0(x);
  if (IS("j1")) return _j1(x);
  if (IS("y0")) return _y0(x);
  if (IS("y1")) return _y1(x);
  if (IS("jn")) return _jn(n, x);
  if (IS("yn")) return _yn(n, x);
  return 0;
}


/* The float, long double and C99 functions, their results whole. */
static long double call_iso(const char *name, long double x, long double y, long double z) {
  if (IS("sinf")) return sinf((float)x);
  if (IS("cosf")) return cosf((float)x);
  if (IS("tanf")) return tanf((float)x);
  if (IS("asinf")) return asinf((float)x);
  if (IS("acosf")) return acosf((float)x);
  if (IS("atanf")) return atanf((float)x);
  if (IS("atan2f")) return atan2f((float)x, (float)y);
  if (IS("sinhf")) return sinhf((float)x);
  if (IS("coshf")) return coshf((float)x);
  if (IS("tanhf")) return tanhf((float)x);
  if (IS("expf")) return expf((float)x);
  if (IS("exp2f")) return exp2f((float)x);
  if (IS("expm1f")) return expm1f((float)x);
  if (IS("logf")) return logf((float)x);
  if (IS("log2f")) return log2f((float)x);
  if (IS("log10f")) return log10f((float)x);
  if (IS("log1pf")) return log1pf((float)x);
  if (IS("powf")) return powf((float)x, (float)y);
  if (IS("sqrtf")) return sqrtf((float)x);
  if (IS("cbrtf")) return cbrtf((float)x);
  if (IS("hypotf")) return hypotf((float)x, (float)y);
  if (IS("asinhf")) return asinhf((float)x);
  if (IS("acoshf")) return acoshf((float)x);
  if (IS("atanhf")) return atanhf((float)x);
  if (IS("erff")) return erff((float)x);
  if (IS("erfcf")) return erfcf((float)x);
  if (IS("tgammaf")) return tgammaf((float)x);
  if (IS("lgammaf")) return lgammaf((float)x);
  if (IS("fmodf")) return fmodf((float)x, (float)y);
  if (IS("remainderf")) return remainderf((float)x, (float)y);
  if (IS("fdimf")) return fdimf((float)x, (float)y);
  if (IS("fmaf")) return fmaf((float)x, (float)y, (float)z);
  if (IS("cbrt")) return cbrt((double)x);
  if (IS("exp2")) return exp2((double)x);
  if (IS("expm1")) return expm1((double)x);
  if (IS("log2")) return log2((double)x);
  if (IS("log1p")) return log1p((double)x);
  if (IS("hypot")) return hypot((double)x, (double)y);
  if (IS("asinh")) return asinh((double)x);
  if (IS("acosh")) return acosh((double)x);
  if (IS("atanh")) return atanh((double)x);
  if (IS("erf")) return erf((double)x);
  if (IS("erfc")) return erfc((double)x);
  if (IS("tgamma")) return tgamma((double)x);
  if (IS("lgamma")) return lgamma((double)x);
  if (IS("remainder")) return remainder((double)x, (double)y);
  if (IS("fdim")) return fdim((double)x, (double)y);
  if (IS("fma")) return fma((double)x, (double)y, (double)z);
  if (IS("sinl")) return sinl(x);
  if (IS("cosl")) return cosl(x);
  if (IS("tanl")) return tanl(x);
  if (IS("asinl")) return asinl(x);
  if (IS("acosl")) return acosl(x);
  if (IS("atanl")) return atanl(x);
  if (IS("atan2l")) return atan2l(x, y);
  if (IS("sinhl")) return sinhl(x);
  if (IS("coshl")) return coshl(x);
  if (IS("tanhl")) return tanhl(x);
  if (IS("expl")) return expl(x);
  if (IS("exp2l")) return exp2l(x);
  if (IS("expm1l")) return expm1l(x);
  if (IS("logl")) return logl(x);
  if (IS("log2l")) return log2l(x);
  if (IS("log10l")) return log10l(x);
  if (IS("log1pl")) return log1pl(x);
  if (IS("powl")) return powl(x, y);
  if (IS("sqrtl")) return sqrtl(x);
  if (IS("cbrtl")) return cbrtl(x);
  if (IS("hypotl")) return hypotl(x, y);
  if (IS("asinhl")) return asinhl(x);
  if (IS("acoshl")) return acoshl(x);
  if (IS("atanhl")) return atanhl(x);
  if (IS("erfl")) return erfl(x);
  if (IS("erfcl")) return erfcl(x);
  if (IS("tgammal")) return tgammal(x);
  if (IS("lgammal")) return lgammal(x);
  if (IS("fmodl")) return fmodl(x, y);
  if (IS("remainderl")) return remainderl(x, y);
  if (IS("fdiml")) return fdiml(x, y);
  if (IS("fmal")) return fmal(x, y, z);
  return 0;
}


#ifdef __XRUNLIB__
#include <fcntl.h>
#include <io.h>

/* The library's processor-feature words (src/string/cpu.h,
   src/math/fma_iso.cpp), set by the "x87" mode. */
extern unsigned char __xrun_cpu_features, __xrun_math_fma_state;

int main(int argc, char **argv) {
  unsigned long count = argc > 1 ? strtoul(argv[1], 0, 10) : 1000000;
  unsigned i, k;
  static struct rec buf[4096];
  /* The program's own copies of subnormal results would fault under the
     library's control word; the functions give the same results under
     any word (tests/math). */
  _control87(_EM_UNDERFLOW, _EM_UNDERFLOW);
  _setmode(1, O_BINARY); /* standard output is a text stream by default */
  /* "x87": the paths of a processor without SSE2 and fused multiply-add */
  if (argc > 2 && strcmp(argv[2], "x87") == 0) {
    __xrun_cpu_features = 0x80;
    __xrun_math_fma_state = 1;
  }
  for (k = 0; k < NFNS; ++k) {
    if (!selected(k_fns[k].name)) continue;
    g_state = 0x9E3779B97F4A7C15ull ^ (k * 0x2545F4914F6CDD1Dull);
    for (i = 0; i < count;) {
      unsigned m = 0;
      for (; m < 4096 && i < count; ++m, ++i) {
        double x = 0, y = 0;
        int n = 0;
        k_fns[k].args(&x, &y, &n);
        buf[m].x = x;
        buf[m].y = k_fns[k].kind == INT_ARG || k_fns[k].kind == LDEXP ? (double)n : y;
        buf[m].r = call(k_fns[k].name, x, y, n, &buf[m].r2);
      }
      /* the handle, not the stream: the stream keeps its text translation
         after _setmode */
      _write(1, buf, m * sizeof buf[0]);
    }
  }
  for (k = 0; k < NISO; ++k) {
    if (!selected(k_iso[k].name)) continue;
    static struct irec ibuf[2048];
    g_state = 0x2545F4914F6CDD1Dull ^ (k * 0x9E3779B97F4A7C15ull);
    for (i = 0; i < count;) {
      unsigned m = 0;
      for (; m < 2048 && i < count; ++m, ++i) {
        long double x, y, z;
        iso_args(&k_iso[k], &x, &y, &z);
        put80(ibuf[m].x, x);
        put80(ibuf[m].y, y);
        put80(ibuf[m].z, z);
        put80(ibuf[m].r, call_iso(k_iso[k].name, x, y, z));
      }
      _write(1, ibuf, m * sizeof ibuf[0]);
    }
  }
  return 0;
}
#else
#include <quadmath.h>
static long double ref(const char *name, long double x, long double y, int n) {
  if (IS("sin")) return sinl(x);
  if (IS("cos")) return cosl(x);
  if (IS("tan")) return tanl(x);
  if (IS("asin")) return asinl(x);
  if (IS("acos")) return acosl(x);
  if (IS("atan")) return atanl(x);
  if (IS("atan2")) return atan2l(x, y);
  if (IS("sinh")) return sinhl(x);
  if (IS("cosh")) return coshl(x);
  if (IS("tanh")) return tanhl(x);
  if (IS("exp")) return expl(x);
  if (IS("log")) return logl(x);
  if (IS("log10")) return log10l(x);
  if (IS("pow")) return powl(x, y);
  if (IS("sqrt")) return sqrtl(x);
  if (IS("hypot")) return hypotl(x, y);
  if (IS("erf")) return erfl(x);
  if (IS("erfc")) return erfcl(x);
  if (IS("gamma")) return lgammal(x);
  if (IS("j0")) return j0l(x);
  if (IS("j1")) return j1l(x);
  if (IS("y0")) return y0l(x);
  if (IS("y1")) return y1l(x);
  if (IS("jn")) return jnl(n, x);
  if (IS("yn")) return ynl(n, x);
  return 0;
}


/* Error of r against R in units in the last place (of the envelope for
   the Bessel functions); -1: the case lies outside the double range. */
static long double ulp_error(double r, long double R, long double x, int bessel) {
  long double scale, u;
  int e;
  if (isnan(R)) return isnan(r) ? 0 : 1e30L;
  if (fabsl(R) > DBL_MAX) return -1;
  if (fabsl(R) < DBL_MIN && R != 0) return -1; /* below the normal range */
  scale = fabsl(R);
  if (bessel) {
    long double env = x > 1 ? sqrtl(2 / (3.14159265358979323846L * x)) : 1;
    if (env > scale) scale = env;
  }
  if (scale == 0) return r == 0 ? 0 : 1e30L;
  frexpl(scale, &e);
  u = ldexpl(1, e - 53);
  if (u < 0x1p-1074L) u = 0x1p-1074L;
  return fabsl((long double)r - R) / u;
}

static int same_bits(double a, double b) { return memcmp(&a, &b, sizeof a) == 0; }

/* The reference: the function in long double for the float and double
   forms, in __float128 (libquadmath) for the long double ones. */
static __float128 ref_iso(const char *name, long double x, long double y, long double z) {
  if (IS("sinf")) return sinl(x);
  if (IS("cosf")) return cosl(x);
  if (IS("tanf")) return tanl(x);
  if (IS("asinf")) return asinl(x);
  if (IS("acosf")) return acosl(x);
  if (IS("atanf")) return atanl(x);
  if (IS("atan2f")) return atan2l(x, y);
  if (IS("sinhf")) return sinhl(x);
  if (IS("coshf")) return coshl(x);
  if (IS("tanhf")) return tanhl(x);
  if (IS("expf")) return expl(x);
  if (IS("exp2f")) return exp2l(x);
  if (IS("expm1f")) return expm1l(x);
  if (IS("logf")) return logl(x);
  if (IS("log2f")) return log2l(x);
  if (IS("log10f")) return log10l(x);
  if (IS("log1pf")) return log1pl(x);
  if (IS("powf")) return powl(x, y);
  if (IS("sqrtf")) return sqrtl(x);
  if (IS("cbrtf")) return cbrtl(x);
  if (IS("hypotf")) return hypotl(x, y);
  if (IS("asinhf")) return asinhl(x);
  if (IS("acoshf")) return acoshl(x);
  if (IS("atanhf")) return atanhl(x);
  if (IS("erff")) return erfl(x);
  if (IS("erfcf")) return erfcl(x);
  if (IS("tgammaf")) return tgammal(x);
  if (IS("lgammaf")) return lgammal(x);
  if (IS("fmodf")) return fmodl(x, y);
  if (IS("remainderf")) return remainderl(x, y);
  if (IS("fdimf")) return fdiml(x, y);
  if (IS("fmaf")) return fmal(x, y, z);
  if (IS("cbrt")) return cbrtl(x);
  if (IS("exp2")) return exp2l(x);
  if (IS("expm1")) return expm1l(x);
  if (IS("log2")) return log2l(x);
  if (IS("log1p")) return log1pl(x);
  if (IS("hypot")) return hypotl(x, y);
  if (IS("asinh")) return asinhl(x);
  if (IS("acosh")) return acoshl(x);
  if (IS("atanh")) return atanhl(x);
  if (IS("erf")) return erfl(x);
  if (IS("erfc")) return erfcl(x);
  if (IS("tgamma")) return tgammal(x);
  if (IS("lgamma")) return lgammal(x);
  if (IS("remainder")) return remainderl(x, y);
  /* x - y rounded to 64 bits and then to 53 would round twice */
  if (IS("fdim")) return fdimq((__float128)x, (__float128)y);
  if (IS("fma")) return fmaq((__float128)x, (__float128)y, (__float128)z);
  if (IS("sinl")) return sinq((__float128)x);
  if (IS("cosl")) return cosq((__float128)x);
  if (IS("tanl")) return tanq((__float128)x);
  if (IS("asinl")) return asinq((__float128)x);
  if (IS("acosl")) return acosq((__float128)x);
  if (IS("atanl")) return atanq((__float128)x);
  if (IS("atan2l")) return atan2q((__float128)x, (__float128)y);
  if (IS("sinhl")) return sinhq((__float128)x);
  if (IS("coshl")) return coshq((__float128)x);
  if (IS("tanhl")) return tanhq((__float128)x);
  if (IS("expl")) return expq((__float128)x);
  if (IS("exp2l")) return exp2q((__float128)x);
  if (IS("expm1l")) return expm1q((__float128)x);
  if (IS("logl")) return logq((__float128)x);
  if (IS("log2l")) return log2q((__float128)x);
  if (IS("log10l")) return log10q((__float128)x);
  if (IS("log1pl")) return log1pq((__float128)x);
  if (IS("powl")) return powq((__float128)x, (__float128)y);
  if (IS("sqrtl")) return sqrtq((__float128)x);
  if (IS("cbrtl")) return cbrtq((__float128)x);
  if (IS("hypotl")) return hypotq((__float128)x, (__float128)y);
  if (IS("asinhl")) return asinhq((__float128)x);
  if (IS("acoshl")) return acoshq((__float128)x);
  if (IS("atanhl")) return atanhq((__float128)x);
  if (IS("erfl")) return erfq((__float128)x);
  if (IS("erfcl")) return erfcq((__float128)x);
  if (IS("tgammal")) return tgammaq((__float128)x);
  if (IS("lgammal")) return lgammaq((__float128)x);
  if (IS("fmodl")) return fmodq((__float128)x, (__float128)y);
  if (IS("remainderl")) return remainderq((__float128)x, (__float128)y);
  if (IS("fdiml")) return fdimq((__float128)x, (__float128)y);
  if (IS("fmal")) return fmaq((__float128)x, (__float128)y, (__float128)z);
  return 0;
}

/* Error of r against the reference R in units in the last place of the
   type (`bits` of significand, `emin` its smallest normal exponent); -1:
   the case lies outside the type's range. */
static long double ulp_iso(long double r, __float128 R, int bits, int emin, int emax) {
  __float128 a, u;
  int e;
  if (isnanq(R)) return isnan(r) ? 0 : 1e30L;
  a = fabsq(R);
  if (a == 0) return r == 0 ? 0 : 1e30L;
  frexpq(a, &e);
  if (e - 1 > emax) return -1;
  if (e - 1 < emin) return -1; /* below the normal range */
  u = ldexpq(1, e - bits);
  if (isinf(r)) return 1e30L;
  return (long double)(fabsq((__float128)r - R) / u);
}

static int same80(long double a, long double b) { return memcmp(&a, &b, 10) == 0 || (isnan(a) && isnan(b)); }

static void sweep_iso(unsigned long count) {
  unsigned k;
  static struct irec ibuf[2048];
  for (k = 0; k < NISO; ++k) {
    if (!selected(k_iso[k].name)) continue;
    const struct ifn *f = &k_iso[k];
    unsigned long i = 0, skipped = 0, wrong = 0;
    long double worst_x = 0, worst_s = 0, worst_a = 0, worst_b = 0;
    int bits = f->ty == TF ? 24 : f->ty == TD ? 53 : 64;
    int emin = f->ty == TF ? -126 : f->ty == TD ? -1022 : -16382;
    int emax = f->ty == TF ? 127 : f->ty == TD ? 1023 : 16383;
    g_state = 0x2545F4914F6CDD1Dull ^ (k * 0x9E3779B97F4A7C15ull);
    while (i < count) {
      size_t m = fread(ibuf, sizeof ibuf[0], count - i < 2048 ? count - i : 2048, stdin), j;
      if (m == 0) {
        fprintf(stderr, "math_sweep: the xrunlib side stopped early (%s)\n", f->name);
        exit(2);
      }
      for (j = 0; j < m; ++j, ++i) {
        long double x, y, z, r = get80(ibuf[j].r), s;
        iso_args(f, &x, &y, &z);
        if (!same80(x, get80(ibuf[j].x)) || !same80(y, get80(ibuf[j].y)) ||
            !same80(z, get80(ibuf[j].z))) {
          fprintf(stderr, "math_sweep: the two sides' arguments differ (%s)\n", f->name);
          exit(2);
        }
        s = call_iso(f->name, x, y, z);
        if (f->exact) {
          /* the reference rounded to the type; for fma the system's own
             (rounding __float128's sum again could round twice) */
          __float128 R = ref_iso(f->name, x, y, z);
          long double want = f->ty == TF ? (long double)(float)R
                             : f->ty == TD ? (long double)(double)R : (long double)R;
          if (strncmp(f->name, "fma", 3) == 0) want = s;
          if (!same80(r, want)) {
            if (!wrong) worst_a = x, worst_b = y;
            ++wrong;
          }
          if (!same80(s, want)) ++worst_s;
          continue;
        }
        {
          __float128 R = ref_iso(f->name, x, y, z);
          long double ex = ulp_iso(r, R, bits, emin, emax), es = ulp_iso(s, R, bits, emin, emax);
          if (ex < 0) {
            ++skipped;
            continue;
          }
          if (ex > worst_x) worst_x = ex, worst_a = x, worst_b = y;
          if (es > worst_s) worst_s = es;
        }
      }
    }
    if (f->exact)
      printf("%-10s %12s %12s %8s %9lu  %s%.21Lg %.21Lg\n", f->name, wrong ? "DIFFERS" : "exact",
             worst_s ? "differs" : "exact", "exact", skipped, wrong ? "first difference at " : "",
             wrong ? worst_a : 0.0L, wrong ? worst_b : 0.0L);
    else
      printf("%-10s %12.3Lf %12.3Lf %8s %9lu  %.21Lg %.21Lg%s\n", f->name, worst_x, worst_s,
             f->ulps ? "1" : "-", skipped, worst_a, worst_b,
             f->ulps && worst_x > 1 ? "   ABOVE TARGET" : "");
  }
}

int main(int argc, char **argv) {
  unsigned long count = argc > 1 ? strtoul(argv[1], 0, 10) : 1000000;
  unsigned k;
  static struct rec buf[4096];
  printf("%-7s %12s %12s %8s %9s  %s\n", "", "xrun ulps", "system ulps", "target", "skipped",
         "worst xrun argument");
  for (k = 0; k < NFNS; ++k) {
    if (!selected(k_fns[k].name)) continue;
    const struct fn *f = &k_fns[k];
    unsigned long i = 0, skipped = 0, wrong_x = 0, wrong_s = 0;
    long double worst_x = 0, worst_s = 0;
    double worst_arg = 0, worst_arg2 = 0;
    g_state = 0x9E3779B97F4A7C15ull ^ (k * 0x2545F4914F6CDD1Dull);
    while (i < count) {
      size_t m = fread(buf, sizeof buf[0], count - i < 4096 ? count - i : 4096, stdin), j;
      if (m == 0) {
        fprintf(stderr, "math_sweep: the xrunlib side stopped early\n");
        return 2;
      }
      for (j = 0; j < m; ++j, ++i) {
        double x = 0, y = 0, s, s2;
        int n = 0;
        f->args(&x, &y, &n);
        if (!same_bits(x, buf[j].x)) {
          fprintf(stderr, "math_sweep: the two sides' arguments differ (%s)\n", f->name);
          return 2;
        }
        s = call(f->name, x, y, n, &s2);
        if (f->kind == EXACT_ONE || f->kind == EXACT_TWO || f->kind == FREXP || f->kind == LDEXP ||
            f->kind == MODF) {
          int ok = same_bits(s, buf[j].r) && same_bits(s2, buf[j].r2);
          /* ldexp below the normal range: this library reports inexact
             underflows as errors (0) where the system rounds */
          if (f->kind == LDEXP && fabs(s) < DBL_MIN && !same_bits(s, buf[j].r)) {
            ++skipped;
            continue;
          }
          if (!ok) {
            if (!wrong_x) worst_arg = x, worst_arg2 = y;
            ++wrong_x;
          }
          continue;
        }
        {
          long double R = ref(f->name, x, y, n);
          long double ex = ulp_error(buf[j].r, R, x, f->bessel);
          long double es = ulp_error(s, R, x, f->bessel);
          if (ex < 0 || es < 0) {
            ++skipped;
            continue;
          }
          if (ex > worst_x) worst_x = ex, worst_arg = x, worst_arg2 = f->kind == ONE ? 0 : y;
          if (es > worst_s) worst_s = es;
        }
      }
    }
    if (f->kind == EXACT_ONE || f->kind == EXACT_TWO || f->kind == FREXP || f->kind == LDEXP ||
        f->kind == MODF)
      printf("%-7s %12s %12s %8s %9lu  %s%s%.17g %.17g\n", f->name,
             wrong_x ? "DIFFERS" : "exact", wrong_s ? "-" : "exact", "exact", skipped,
             wrong_x ? "" : "", wrong_x ? "first difference at " : "", wrong_x ? worst_arg : 0.0,
             wrong_x ? worst_arg2 : 0.0);
    else
      printf("%-7s %12.3Lf %12.3Lf %8s %9lu  %.17g %.17g%s\n", f->name, worst_x, worst_s,
             f->ulps ? "1" : "-", skipped, worst_arg, worst_arg2,
             f->ulps && worst_x > 1 ? "   ABOVE TARGET" : "");
    (void)wrong_s;
  }
  sweep_iso(count);
  return 0;
}
#endif
