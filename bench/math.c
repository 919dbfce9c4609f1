/* math.c - the mathematical functions, each called on 1024 arguments
   spread over its usual domain (no errors, no subnormal results), the
   results summed so that no call can be dropped.
   Result: ticks per call, one line per function; a second line for some,
   "<name>_masked", with the caller's control word masking every
   exception, as programs that want IEEE results set it (the system
   library's default: both figures the same there).

   Built with -fno-builtin, so that each call reaches the library in both
   builds (gcc would otherwise inline fabs, sqrt, floor and ceil, or fold
   calls of constants).
   bench-flags: -fno-builtin */
#include <float.h>
#include <math.h>
#include <string.h>

#include "bench.h"

#ifndef __XRUNLIB__
/* The system library's names of the same functions. */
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

#define N 1024
static double a[N], b[N], u[N], pos[N], small[N], hyp[N], expo[N], big[N];
static int ints[N];
static volatile double sink;

static void prepare(void) {
  uint32_t s = 12345;
  for (int i = 0; i < N; ++i) {
    double r = (double)(bench_rand(&s) >> 8) / 16777216.0;   /* [0, 1) */
    double q = (double)(bench_rand(&s) >> 8) / 16777216.0;
    a[i] = (r - 0.5) * 20.0;          /* [-10, 10) */
    b[i] = (q - 0.5) * 20.0 + 0.01;
    u[i] = r * 2.0 - 1.0;             /* [-1, 1) */
    pos[i] = 0.001 + r * 1000.0;      /* (0, 1000] */
    small[i] = r * 4.0;               /* Bessel below 4 and above: both */
    hyp[i] = (r - 0.5) * 40.0;        /* sinh, cosh, tanh */
    expo[i] = (q - 0.5) * 30.0;       /* exponents for pow */
    big[i] = (r - 0.5) * 2e6;         /* sin of larger arguments */
    ints[i] = (int)(q * 20.0) - 10;
  }
}

typedef uint64_t (*loop_fn)(uint32_t calls);

#define LOOP1(name, f, arr)                                          \
  static uint64_t loop_##name(uint32_t calls) {                     \
    double acc = 0;                                                  \
    uint64_t t = bench_cycles();                                     \
    for (uint32_t i = 0; i < calls; ++i) acc += f(arr[i & (N - 1)]); \
    t = bench_cycles() - t;                                          \
    sink = acc;                                                      \
    return t;                                                        \
  }
#define LOOP2(name, f, x, y)                                                       \
  static uint64_t loop_##name(uint32_t calls) {                                   \
    double acc = 0;                                                                \
    uint64_t t = bench_cycles();                                                   \
    for (uint32_t i = 0; i < calls; ++i) acc += f(x[i & (N - 1)], y[i & (N - 1)]); \
    t = bench_cycles() - t;                                                        \
    sink = acc;                                                                    \
    return t;                                                                      \
  }

LOOP1(sin, sin, a)
LOOP1(sin_big, sin, big)
LOOP1(cos, cos, a)
LOOP1(tan, tan, a)
LOOP1(asin, asin, u)
LOOP1(acos, acos, u)
LOOP1(atan, atan, a)
LOOP2(atan2, atan2, a, b)
LOOP1(sinh, sinh, hyp)
LOOP1(cosh, cosh, hyp)
LOOP1(tanh, tanh, hyp)
LOOP1(exp, exp, a)
LOOP1(log, log, pos)
LOOP1(log10, log10, pos)
LOOP2(pow, pow, pos, expo)
LOOP1(sqrt, sqrt, pos)
LOOP1(fabs, fabs, a)
LOOP1(ceil, ceil, a)
LOOP1(floor, floor, a)
LOOP2(fmod, fmod, a, b)
LOOP2(hypot, _hypot, a, b)
LOOP1(erf, _erf, a)
LOOP1(erfc, _erfc, a)
LOOP1(gamma, _gamma, pos)
LOOP1(j0, _j0, small)
LOOP1(y1, _y1, pos)
static uint64_t loop_frexp(uint32_t calls) {
  double acc = 0;
  int e;
  uint64_t t = bench_cycles();
  for (uint32_t i = 0; i < calls; ++i) acc += frexp(a[i & (N - 1)], &e) + e;
  t = bench_cycles() - t;
  sink = acc;
  return t;
}
static uint64_t loop_ldexp(uint32_t calls) {
  double acc = 0;
  uint64_t t = bench_cycles();
  for (uint32_t i = 0; i < calls; ++i) acc += ldexp(a[i & (N - 1)], ints[i & (N - 1)]);
  t = bench_cycles() - t;
  sink = acc;
  return t;
}
static uint64_t loop_modf(uint32_t calls) {
  double acc = 0, ip;
  uint64_t t = bench_cycles();
  for (uint32_t i = 0; i < calls; ++i) acc += modf(a[i & (N - 1)], &ip) + ip;
  t = bench_cycles() - t;
  sink = acc;
  return t;
}
static uint64_t loop_jn(uint32_t calls) {
  double acc = 0;
  uint64_t t = bench_cycles();
  for (uint32_t i = 0; i < calls; ++i) acc += _jn(3, pos[i & (N - 1)] * 0.05);
  t = bench_cycles() - t;
  sink = acc;
  return t;
}

static const struct {
  const char *name, *text;
  loop_fn fn;
} k_loops[] = {
#define E(n, text) {#n, text, loop_##n}
    E(sin, "sin, |x| < 10"), E(sin_big, "sin, |x| < 1e6"), E(cos, "cos, |x| < 10"),
    E(tan, "tan, |x| < 10"), E(asin, "asin"), E(acos, "acos"), E(atan, "atan"),
    E(atan2, "atan2"), E(sinh, "sinh, |x| < 20"), E(cosh, "cosh, |x| < 20"),
    E(tanh, "tanh, |x| < 20"), E(exp, "exp, |x| < 10"), E(log, "log"), E(log10, "log10"),
    E(pow, "pow, |y| < 15"), E(sqrt, "sqrt"), E(fabs, "fabs"), E(ceil, "ceil"),
    E(floor, "floor"), E(fmod, "fmod, |x|,|y| < 10"), E(frexp, "frexp"), E(ldexp, "ldexp"),
    E(modf, "modf"), E(hypot, "hypot"), E(erf, "erf, |x| < 10"), E(erfc, "erfc, |x| < 10"),
    E(gamma, "log gamma, 0 < x < 1000"), E(j0, "Bessel j0, 0 <= x < 4"),
    E(y1, "Bessel y1, 0 < x < 1000"), E(jn, "Bessel jn, n = 3, x < 50"),
#undef E
};
#define NLOOPS (sizeof k_loops / sizeof k_loops[0])

/* The functions timed again under a word that masks every exception. */
static const char *const k_masked[] = {"sin", "tan", "atan2", "exp", "log", "pow",
                                       "sqrt", "floor", "fmod", "erf", "j0"};
#define NMASKED (sizeof k_masked / sizeof k_masked[0])

static void mask_all(int on) {
#ifdef __XRUNLIB__
  _control87(on ? _MCW_EM : 0x0322, on ? _MCW_EM : 0xFFFF);
#else
  (void)on;
#endif
}

int main(int argc, char **argv) {
  uint32_t calls = bench_arg(argc, argv, 1, 200000u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best[NLOOPS], best_masked[NMASKED];
  unsigned masked_loop[NMASKED];
  prepare();
  for (unsigned k = 0; k < NLOOPS; ++k) best[k] = ~(uint64_t)0;
  for (unsigned m = 0; m < NMASKED; ++m) {
    best_masked[m] = ~(uint64_t)0;
    masked_loop[m] = 0;
    for (unsigned k = 0; k < NLOOPS; ++k)
      if (strcmp(k_loops[k].name, k_masked[m]) == 0) masked_loop[m] = k;
  }
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    for (unsigned k = 0; k < NLOOPS; ++k) {
      k_loops[k].fn(calls / 16 + 1);
      uint64_t t = k_loops[k].fn(calls);
      if (t < best[k]) best[k] = t;
    }
    mask_all(1);
    for (unsigned m = 0; m < NMASKED; ++m) {
      loop_fn f = k_loops[masked_loop[m]].fn;
      f(calls / 16 + 1);
      uint64_t t = f(calls);
      if (t < best_masked[m]) best_masked[m] = t;
    }
    mask_all(0);
  }
  for (unsigned k = 0; k < NLOOPS; ++k) {
    bench_describe(k_loops[k].name, k_loops[k].text);
    bench_result(k_loops[k].name, best[k], calls);
  }
  for (unsigned m = 0; m < NMASKED; ++m) {
    char name[32], text[96];
    strcpy(name, k_masked[m]);
    strcat(name, "_masked");
    strcpy(text, k_loops[masked_loop[m]].text);
    strcat(text, ", all masked");
    bench_describe(name, text);
    bench_result(name, best_masked[m], calls);
  }
  bench_end();
  return 0;
}
