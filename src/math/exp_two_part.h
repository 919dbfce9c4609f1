// exp_two_part.h - the kernels of e^x, 2^x and e^x - 1 in two extended
// parts (exp_two_part.cpp tells how they work), inline for the functions
// whose hot paths take them (expl, expm1l, sinhl, tanhl); the others call
// exp_parts, exp2_parts and expm1_parts (iso_kernels.h).
#pragma once

#include "math/iso_kernels.h"

namespace xrun::math {

// 2^(j/32), j = 0 .. 31, as hi + lo (exp_two_part.cpp).
extern const long double kExp2Parts[32][2];

// ln 2/32 in two parts, the first of 44 bits (n times it is exact for
// |n| < 2^20, |x| < 22700), and 32/ln 2.
inline constexpr long double kLn2By32Hi = 0x1.62e42fefa3800000p-6L;
inline constexpr long double kLn2By32Lo = 0x1.ef35793c7673007ep-50L;
inline constexpr long double k32ByLn2 = 0x1.71547652b82fe178p5L;

// e^r - 1 = r + r^2/2 + ... + r^10/10! for |r| <= ln2/64 + a little: the
// terms beyond lie below 2^-80 of the result. The coefficients from 1/2
// on, highest first.
inline constexpr long double kExpm1Series[9] = {
    1.0L / 3628800, 1.0L / 362880, 1.0L / 40320, 1.0L / 5040, 1.0L / 720,
    1.0L / 120,     1.0L / 24,     1.0L / 6,     1.0L / 2,
};

// e^r - 1 as hi + lo for |r| <= ln2/64 + a little given in two parts
// (r_lo up to 2^-40): the first power exact, the rest (r^2/2 at most
// 2^-14) rounded once beside it, and r_lo's term e^r_hi * r_lo (r_lo^2
// lies below 2^-80).
inline void expm1_small(long double r_hi, long double r_lo, long double *hi, long double *lo) {
  long double tail = r_hi * r_hi * horner(kExpm1Series, r_hi);
  *hi = r_hi;
  *lo = r_lo + r_lo * (r_hi + tail) + tail;
}

// 2^(j/32) * (1 + p_hi + p_lo) as hi + lo, to about 2^-76 of its size:
// the product by p_hi exact, the small terms added to its low part.
inline ExpParts exp_finish(int n, long double p_hi, long double p_lo) {
  const long double *t = kExp2Parts[n & 31];
  long double q_hi, q_lo;
  exact_product_near(t[0], p_hi, &q_hi, &q_lo);
  long double s, e;
  exact_sum_ordered(t[0], q_hi, &s, &e);  // |q_hi| < t[0]/90
  long double small = e + t[1] + q_lo + t[0] * p_lo + t[1] * p_hi;
  ExpParts r{n >> 5, 0, 0};
  exact_sum_ordered(s, small, &r.hi, &r.lo);
  return r;
}

// n = x*32/ln 2 rounded, and x - n*ln2/32 + lo as hi + lo. The rounding
// by adding and taking away 1.5*2^63 (whose ulp is 1; |x*32/ln 2| stays
// below 2^62), faster than frndint.
inline int exp_reduce(long double x, long double lo, long double *r_hi, long double *r_lo) {
  long double nf = (x * k32ByLn2 + 0x1.8p63L) - 0x1.8p63L;
  long double a = x - nf * kLn2By32Hi;  // both exact (n*ln2/32 lies near x)
  exact_sum(a, lo - nf * kLn2By32Lo, r_hi, r_lo);
  return x87_int(nf);
}

// The bodies of exp_parts, exp2_parts and expm1_parts (iso_kernels.h).
inline ExpParts exp_parts_inline(long double x_hi, long double x_lo) {
  long double r_hi, r_lo, p_hi, p_lo;
  int n = exp_reduce(x_hi, x_lo, &r_hi, &r_lo);
  expm1_small(r_hi, r_lo, &p_hi, &p_lo);
  return exp_finish(n, p_hi, p_lo);
}

inline ExpParts exp2_parts_inline(long double t_hi, long double t_lo) {
  long double nf = x87_rint(t_hi * 32);
  long double f = t_hi - nf * 0.03125L;  // exact: |f| <= 1/64 and f is on t_hi's grid
  // (f + t_lo)*ln 2 in two parts
  long double r_hi, r_lo;
  exact_product_near(f, kLn2, &r_hi, &r_lo);
  r_lo += f * kLn2Lo + t_lo * kLn2;
  long double p_hi, p_lo;
  expm1_small(r_hi, r_lo, &p_hi, &p_lo);
  return exp_finish(x87_int(nf), p_hi, p_lo);
}

inline void expm1_parts_inline(long double x, long double *hi, long double *lo) {
  long double r_hi, r_lo, p_hi, p_lo;
  int n = exp_reduce(x, 0, &r_hi, &r_lo);
  expm1_small(r_hi, r_lo, &p_hi, &p_lo);
  if (n == 0) return exact_sum_ordered(p_hi, p_lo, hi, lo);  // |x| <= ln2/64: the series
  ExpParts e = exp_finish(n, p_hi, p_lo);
  // 2^k (hi + lo) - 1: the first difference exact, for k up to 16383
  // (where the 1 no longer counts, it rounds away inside the sum).
  long double s_hi, s_lo;
  if (__builtin_expect(e.k <= 126, 1)) {
    s_hi = scale_small(e.hi, e.k), s_lo = scale_small(e.lo, e.k);  // (k >= -67 here)
  } else {
    s_hi = scale2(e.hi, e.k), s_lo = scale2(e.lo, e.k);
  }
  long double d, err;
  exact_sum(s_hi, -1.0L, &d, &err);
  exact_sum(d, err + s_lo, hi, lo);
}

}  // namespace xrun::math
