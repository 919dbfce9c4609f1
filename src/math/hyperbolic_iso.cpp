// hyperbolic_iso.cpp - sinhf, coshf, tanhf, sinhl, coshl and tanhl, in
// extended precision from e^|x| (iso_kernels.h; the long double forms
// from its two parts, exp_two_part.cpp): for small arguments through
// e^|x| - 1 or the series, which keep the digits of small results; from
// 23 on e^-|x| no longer counts beside e^|x| (not even in extended
// precision). Results beyond the range are errors (ERANGE, infinity).
#include <math.h>

#include "math/float_kernels.h"
#include "math/exp_two_part.h"
#include "math/iso_kernels.h"

using namespace xrun::math;

namespace {

enum Which { kSinhOf, kCoshOf, kTanhOf };

// The function of a = |x| (finite, 2^-64 <= a, and for sinh and cosh
// a <= 11357.3, so that e^a/2 stays inside the extended range): the value,
// or for a result beyond the extended range infinity with the error.
long double hyperbolic(long double a, Which which) {
  if (which == kTanhOf) {
    if (a > 23) return 1;
    long double t = expm1_ext(2 * a);
    return t / (t + 2);
  }
  if (a < 1) {
    long double e = expm1_ext(a);  // e^a - 1
    if (which == kSinhOf) return (e + e / (e + 1)) * 0.5L;
    return 1 + e * e / (2 * (e + 1));  // (e^a + e^-a)/2 = 1 + (e^a - 1)^2/(2e^a)
  }
  int k;
  long double m = exp_split(a, &k);
  if (a > 23) {  // e^a/2
    if ((int)(ext_bits(m).se & 0x7FFF) - 16383 + k - 1 > 16383) return range_error_inf(false);
    return scale2(m, k - 1);
  }
  long double e = scale2(m, k);
  return which == kSinhOf ? (e - 1 / e) * 0.5L : (e + 1 / e) * 0.5L;
}

float hyperbolic_float(unsigned b, Which which) {
  unsigned a = b & ~kFloatSign;
  bool negative = b & kFloatSign;
  if (a > kFloatInf) return quiet_nan(b);
  if (a < 0x39800000u) {  // |x| < 2^-12: sinh and tanh round to x, cosh to 1
    return which == kCoshOf ? float_from(0x3F800000u) : float_from(b);
  }
  if (a >= 0x43160000u) {  // |x| >= 150 (infinities too)
    if (which == kTanhOf) return float_from(negative ? 0xBF800000u : 0x3F800000u);
    if (a == kFloatInf) return float_from(which == kSinhOf ? b : kFloatInf);
    return as_float(range_error_inf(negative && which == kSinhOf));
  }
  FpuScope fpu;
  long double v = hyperbolic(__builtin_fabsl(load_float(b)), which);
  if (negative && which != kCoshOf) v = -v;
  return fpu.leave(finish_float(v));
}

// sinh a = a + a^3*S(a^2) for a < 1/2: Taylor's terms to a^17/17! (the
// next lies below 2^-74 of the result), 1/3! first... highest first.
const long double kSinhSeries[8] = {
    1.0L / 355687428096000, 1.0L / 1307674368000, 1.0L / 6227020800, 1.0L / 39916800,
    1.0L / 362880,          1.0L / 5040,          1.0L / 120,         1.0L / 6,
};

// The long double function of a = |x| (finite, 2^-64 <= a; for sinh and
// cosh a <= 11357.3, for tanh a < 32), rounded once from two parts: e^a
// as 2^k(hi + lo) (exp_two_part.cpp), e^-a as its reciprocal's two parts;
// sinh below 1/2 by its series (e^a - e^-a would cancel), tanh as
// (e^2a - 1)/(e^2a + 1) from e^2a - 1 in two parts.
long double hyperbolic_two_part(long double a, Which which) {
  if (which == kTanhOf) {
    if (a > 23) return 1;  // 1 - tanh a < 2e^-46: below half an ulp of 1
    if (a >= 4) {
      // 1 - 2/(e^2a + 1): the quotient below 2^-10, so that its error of
      // a few ulps lies below 2^-72 of the result
      ExpParts e = exp_parts_inline(2 * a, 0);
      return 1 - 2 / (scale_small(e.hi, e.k) + 1);
    }
    long double t_hi, t_lo, d_hi, d_lo, q_hi, q_lo;
    expm1_parts_inline(2 * a, &t_hi, &t_lo);
    exact_sum(t_hi, 2.0L, &d_hi, &d_lo);
    divide_parts(t_hi, t_lo, d_hi, d_lo + t_lo, &q_hi, &q_lo);
    return q_hi + q_lo;
  }
  if (which == kSinhOf && a < 0.5L) {
    long double u = a * a;
    return a + a * u * horner(kSinhSeries, u);
  }
  ExpParts e = exp_parts_inline(a, 0);
  if (a > 23) {  // e^a/2: e^-a no longer counts
    if ((int)(ext_bits(e.hi).se & 0x7FFF) - 16383 + e.k - 1 > 16383) return range_error_inf(false);
    return scale2(e.hi, e.k - 1);
  }
  long double e_hi = scale_small(e.hi, e.k), e_lo = scale_small(e.lo, e.k);  // k <= 34
  if (a >= 4) {
    // e^-a below 2^-11 of e^a: rounded once it errs by less than 2^-75
    // of the result
    long double r = 1 / e_hi;
    return 0.5L * (e_hi + (e_lo + (which == kSinhOf ? -r : r)));
  }
  long double r_hi = 1 / e_hi, p_hi, p_lo;
  exact_product_near(e_hi, r_hi, &p_hi, &p_lo);
  long double r_lo = (((1 - p_hi) - p_lo) - e_lo * r_hi) * r_hi;
  if (which == kSinhOf) r_hi = -r_hi, r_lo = -r_lo;
  long double s, err;
  exact_sum_ordered(e_hi, r_hi, &s, &err);
  return 0.5L * (s + (err + e_lo + r_lo));
}

long double hyperbolic_long(const LongArg &xa, Which which) {
  Ext e = ext_of_arg(xa);
  long double x = load_long(xa);
  ExtKind kind = ext_kind(e);
  bool negative = e.se & 0x8000;
  unsigned ex = e.se & 0x7FFF;
  if (kind == kExtNaN) return quiet_nan(e);
  if (ex < 16383 - 64) return which == kCoshOf ? 1.0L : x;  // zeros, denormals, tiny
  if (which == kTanhOf && ex >= 16383 + 5) return negative ? -1.0L : 1.0L;  // |x| >= 32
  if (kind == kExtInfinite) return which == kSinhOf ? x : ext_of(kExtInt, 0x7FFF);
  // beyond ln(2 * the largest long double) = 11357.2166: infinity
  if (ex > 16383 + 13 || (ex == 16383 + 13 && e.m > 0xB174DDC031AEC0E9ull))
    return range_error_inf(negative && which == kSinhOf);
  FpuScope fpu;
  long double v = hyperbolic_two_part(__builtin_fabsl(x), which);
  if (negative && which != kCoshOf) v = -v;
  return fpu.leave(v);
}

// sinh, cosh and tanh of a float in SSE2 double precision (float_kernels.h):
// from e^|x| (both stay far from cancelling there), sinh below 1/2 from
// its series, generated by tools/math_tables.py iso_float.
// kSinhF: 4 coefficients on [0.0, 0.25], largest relative error 1.84e-13
const double kSinhF[4] = {
    2.768285616945226143694e-6,
    1.984107355621657257074e-4,
    8.333333431502386378144e-3,
    1.666666666658996825658e-1,
};
// tanh as (e^2|x| - 1)/(e^2|x| + 1) below 9 (beyond, it rounds to 1):
// the difference loses e^2|x|'s relative accuracy by at most 2^11 (|x| is
// at least 2^-12), which leaves 2^-34.
XRUN_MATH_SSE2_INLINE float hyperbolic_sse2(unsigned b, Which which) {
  unsigned a = b & ~kFloatSign;
  unsigned end = which == kTanhOf ? 0x41100000u : 0x42B00000u;
  if (__builtin_expect(a - 0x39800000u >= end - 0x39800000u, 0))
    return hyperbolic_float(b, which);  // tiny, from 88 (tanh: 9) on, NaN
  float xf;
  __builtin_memcpy(&xf, &a, sizeof xf);
  double x = xf, r;
  if (which == kTanhOf) {
    double e = exp2_32ths(x * 0x1.71547652b82fep+6);  // e^2x: 2x*32/ln 2
    r = (e - 1) / (e + 1);
  } else if (which == kSinhOf && a < 0x3F000000u) {
    double u = x * x;
    r = x + x * u * poly(kSinhF, u);
  } else {
    double e = exp2_32ths(x * 0x1.71547652b82fep+5);  // e^x: x*32/ln 2
    r = which == kSinhOf ? (e - 1 / e) * 0.5 : (e + 1 / e) * 0.5;
  }
  return (float)(which != kCoshOf && (b & kFloatSign) ? -r : r);
}

}  // namespace

extern "C" XRUN_MATH_SSE2 float __xrun_sinhf_sse2(unsigned x) { return hyperbolic_sse2(x, kSinhOf); }
extern "C" XRUN_MATH_SSE2 float __xrun_coshf_sse2(unsigned x) { return hyperbolic_sse2(x, kCoshOf); }
extern "C" float __xrun_sinhf(unsigned x) {
  (void)has_sse2();  // a first call reads the processor's features for the next ones
  return hyperbolic_float(x, kSinhOf);
}
extern "C" float __xrun_coshf(unsigned x) {
  (void)has_sse2();
  return hyperbolic_float(x, kCoshOf);
}
extern "C" XRUN_MATH_SSE2 float __xrun_tanhf_sse2(unsigned x) { return hyperbolic_sse2(x, kTanhOf); }
extern "C" float __xrun_tanhf(unsigned x) {
  (void)has_sse2();
  return hyperbolic_float(x, kTanhOf);
}
XRUN_MATH_SSE2_DISPATCH(sinhf)
XRUN_MATH_SSE2_DISPATCH(coshf)
XRUN_MATH_SSE2_DISPATCH(tanhf)

extern "C" long double __xrun_sinhl(LongArg x) { return hyperbolic_long(x, kSinhOf); }
extern "C" long double __xrun_coshl(LongArg x) { return hyperbolic_long(x, kCoshOf); }
extern "C" long double __xrun_tanhl(LongArg x) { return hyperbolic_long(x, kTanhOf); }
XRUN_MATH_ALIAS(sinhl)
XRUN_MATH_ALIAS(coshl)
XRUN_MATH_ALIAS(tanhl)
