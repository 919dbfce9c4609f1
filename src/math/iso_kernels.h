// iso_kernels.h - the exponential and logarithm in extended precision on
// the x87, for the float, double and long double forms of the functions
// built on them (exp_iso.cpp, log_iso.cpp, hyperbolic_iso.cpp, ...). Each
// states the arguments it takes; within them nothing it computes leaves
// the extended range, so none raises an exception.
#pragma once

#include "math/iso_internal.h"
#include "math/x87_inline.h"

namespace xrun::math {

inline constexpr long double kLog2e = 0x1.71547652b82fe178p0L;
// ln 2 in two parts, the first of 48 bits (n times it is exact for
// |n| < 2^16, the whole exponent range).
inline constexpr long double kLn2Hi48 = 0x1.62e42fefa39ep-1L;
inline constexpr long double kLn2Lo48 = 0x1.e6af278ece600fccp-50L;
inline constexpr long double kLn2 = 0x1.62e42fefa39ef358p-1L;

// e^x as m * 2^k, 0.7 < m < 1.42, for |x| <= 11400: k = x*log2(e) rounded,
// r = x - k*ln2 (the first product exact), m = 2^(r*log2(e)).
inline long double exp_split(long double x, int *k) {
  long double n = x87_rint(x * kLog2e);
  long double r = (x - n * kLn2Hi48) - n * kLn2Lo48;
  *k = x87_int(n);
  return x87_exp2m1(r * kLog2e) + 1;
}

// 2^x as m * 2^k the same way, |x| <= 16500.
inline long double exp2_split(long double x, int *k) {
  long double n = x87_rint(x);
  *k = x87_int(n);
  return x87_exp2m1(x - n) + 1;
}

// m * 2^k for a result known to be inside the extended range.
inline long double scale2(long double m, int k) { return x87_scale(m, (long double)k); }

// The same for |k| <= 126, by a product with 2^k made as a float (one
// store and a load that takes it at once; fscale is slower).
inline long double scale_small(long double m, int k) {
  unsigned bits = (unsigned)(k + 127) << 23;
  float p;
  __builtin_memcpy(&p, &bits, sizeof p);
  return m * p;
}

// e^x and 2^x themselves, for results inside the extended range (|x| <=
// 11355, |x| <= 16381): exp_split's steps with the power of two applied
// at once (no integer on the way).
inline long double exp_ext(long double x) {
  long double n = x87_rint(x * kLog2e);
  long double r = (x - n * kLn2Hi48) - n * kLn2Lo48;
  return x87_scale(x87_exp2m1(r * kLog2e) + 1, n);
}
inline long double exp2_ext(long double x) {
  long double n = x87_rint(x);
  return x87_scale(x87_exp2m1(x - n) + 1, n);
}

// e^x - 1 for |x| <= 11355 (where e^x stays normal): through 2^t - 1 at
// once for |t| <= 1, which keeps the relative accuracy of small results.
inline long double expm1_ext(long double x) {
  long double t = x * kLog2e;
  if (__builtin_fabsl(t) <= 1) return x87_exp2m1(t);
  return exp_ext(x) - 1;
}

// c*log2(x) for x > 0 normal or denormal (c = 1, ln 2, log10(2) ...): near
// 1 through log2(1 + w) on w = x - 1, exact there.
inline long double log2_times(long double c, long double x) {
  long double w = x - 1;
  if (__builtin_fabsl(w) < 0.29) return x87_ylog2p1(c, w);  // (a double bound: faster to load)
  return x87_ylog2(c, x);
}

// c*log2(1 + w) for w > -1, |w| not below 2^-64 (tinier ones are the
// caller's: the result would be below the normal range).
inline long double log2p1_times(long double c, long double w) {
  if (__builtin_fabsl(w) < 0.29) return x87_ylog2p1(c, w);
  return x87_ylog2(c, 1 + w);
}

// ---- two-part logarithm and exponential ----------------------------------------

// log2(e) in two extended parts.
inline constexpr long double kLog2eHi = 0x1.71547652b82fe178p0L;
inline constexpr long double kLog2eLo = -0x1.05e004be5b8b05dcp-65L;

// ln 2 and log10(2) in two parts (their first parts kLn2 and kLog10Of2).
inline constexpr long double kLn2Lo = -0x1.b0e2633fe0684a86p-67L;
inline constexpr long double kLog10Of2 = 0x1.34413509f79fef32p-2L;
inline constexpr long double kLog10Of2Lo = -0x1.c1da994fd20dba20p-67L;

// log2 of 2^e * m/2^63 (m normalised) as hi + lo to about 2^-80 of its
// size (log_two_part.cpp).
void log2_two_part(int e, u64 m, long double *hi, long double *lo);
// log2 of hi + lo the same way (hi positive and normal, |lo| about an ulp
// of hi at most).
void log2_parts(long double hi, long double lo, long double *r_hi, long double *r_lo);
// log2(1 + w_hi + w_lo) the same way (w_hi > -1, 1 + w_hi not below 2^-64,
// |w_lo| about an ulp of w_hi at most).
void log1p_parts(long double w_hi, long double w_lo, long double *r_hi, long double *r_lo);

// ---- exponentials in two parts (exp_two_part.cpp) --------------------------------

// e^x = 2^k * (hi + lo), hi in [1, 2] and lo below its ulp, to about 2^-76
// of the value.
struct ExpParts {
  int k;
  long double hi, lo;
};
// e^(x_hi + x_lo), |x_hi| <= 22700, x_lo below an ulp of x_hi.
ExpParts exp_parts(long double x_hi, long double x_lo);
// 2^(t_hi + t_lo), |t_hi| <= 32767, t_lo below an ulp of t_hi.
ExpParts exp2_parts(long double t_hi, long double t_lo);
// e^x - 1 as hi + lo to about 2^-72 of the value, for 2^-64 <= |x|,
// -46 <= x <= ln of the largest long double.
void expm1_parts(long double x, long double *hi, long double *lo);

// ---- the error and gamma functions' kernels (erf_kernel.cpp,
// gamma_kernel.cpp) ---------------------------------------------------------------

// erf(x), or erfc(x) with `complement`, for 2^-33 <= |x| <= 27.5; erf taken
// as 1 (erfc(-|x|) as 2) from |x| = `one` on.
long double erf_ext(long double x, int complement, long double one);
// erfc(a) for 8 <= a <= 106.6 as the value returned times 2^*k.
long double erfc_tail(long double a, int *k);
// ln Gamma(x) for 2^-16000 < x < 10^4920; `wide` for the long double
// form's accuracy near its zeros at 1 and 2.
long double log_gamma_positive(long double x, bool wide = false);
// The same, the long double form, for 10 <= x < 2^16340 given also as its
// binary exponent e and its significand m.
long double log_gamma_large(long double x, int e, u64 m);
// S(x) of Stirling's series (its terms from 1/(12x) on), x >= 10.
long double stirling_series(long double x);
// Gamma(x) for 2^-16000 < x < 10, and the same as hi + lo to about 2^-64
// of its value (the polynomial's accuracy; no step rounds beside it).
long double gamma_below_ten(long double x);
void gamma_below_ten_parts(long double x, long double *hi, long double *lo);

// ---- two-part arithmetic (round to nearest, nothing near the ends of
// the range) ----------------------------------------------------------------

// v with the low 32 bits of its significand cleared (the rest of v is then
// exact as v - that): the halves of Dekker's exact product.
inline long double high_half(long double v) {
  Ext e = ext_bits(v);
  return ext_of(e.m & ~0xFFFFFFFFull, e.se);
}

// a*b as hi + lo exactly.
inline void exact_product(long double a, long double b, long double *hi, long double *lo) {
  long double a1 = high_half(a), a2 = a - a1, b1 = high_half(b), b2 = b - b1;
  long double p = a * b;
  *hi = p;
  *lo = (((a1 * b1 - p) + a1 * b2) + a2 * b1) + a2 * b2;
}

// The same with Veltkamp's splitting by 2^32 + 1, all on the x87 (faster),
// for a and b of moderate size (a*2^33 and b*2^33 inside the range).
inline void exact_product_near(long double a, long double b, long double *hi, long double *lo) {
  const long double split = 4294967297.0L;
  long double ca = a * split, cb = b * split;
  long double a1 = ca - (ca - a), a2 = a - a1, b1 = cb - (cb - b), b2 = b - b1;
  long double p = a * b;
  *hi = p;
  *lo = (((a1 * b1 - p) + a1 * b2) + a2 * b1) + a2 * b2;
}

// a + b as s + e exactly.
inline void exact_sum(long double a, long double b, long double *s, long double *e) {
  long double t = a + b, bb = t - a;
  *s = t;
  *e = (a - (t - bb)) + (b - bb);
}

// The same for |a| >= |b| (or a zero), in fewer steps.
inline void exact_sum_ordered(long double a, long double b, long double *s, long double *e) {
  long double t = a + b;
  *s = t;
  *e = b - (t - a);
}

// (n_hi + n_lo)/(d_hi + d_lo) as q_hi + q_lo, to about 2^-126 beyond the
// parts' own errors: the first quotient through the reciprocal of d_hi
// (one division, which the second part shares), its remainder exact (the
// operands of moderate size, exact_product_near's).
inline void divide_parts(long double n_hi, long double n_lo, long double d_hi, long double d_lo,
                         long double *q_hi, long double *q_lo) {
  long double inv = 1 / d_hi, q = n_hi * inv, p_hi, p_lo;
  exact_product_near(q, d_hi, &p_hi, &p_lo);  // n_hi - p_hi exact: q*d_hi lies within 2^-62 of n_hi
  *q_hi = q;
  *q_lo = ((((n_hi - p_hi) - p_lo) + n_lo) - q * d_lo) * inv;
}

// sqrt(hi + lo) as s_hi + s_lo (hi > 0 of moderate size): the first root's
// remainder exact.
inline void sqrt_parts(long double hi, long double lo, long double *s_hi, long double *s_lo) {
  long double s = x87_sqrt(hi), p_hi, p_lo;
  exact_product_near(s, s, &p_hi, &p_lo);
  *s_hi = s;
  *s_lo = (((hi - p_hi) - p_lo) + lo) / (2 * s);
}

}  // namespace xrun::math
