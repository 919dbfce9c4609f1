// special_iso.cpp - erf, erfc, tgamma and lgamma in their three forms: the
// ISO C names beside the library's _erf, _erfc and _gamma, with ISO C's
// results and errno (not the math-error handler), from the same kernels
// (erf_kernel.cpp, gamma_kernel.cpp) in extended precision. For negative
// arguments the gamma functions use the reflection formula, Gamma(x) =
// pi / (sin(pi x) Gamma(1 - x)). lgamma stores the sign of Gamma(x) in
// signgam. Poles (gamma at zero, lgamma at zero and the negative
// integers) are range errors; tgamma at a negative integer or -inf a
// domain error; results beyond the range range errors.
#include <math.h>

#include "math/float_kernels.h"
#include "math/iso_kernels.h"

using namespace xrun::math;

int signgam;

namespace {

const long double kTwoOverSqrtPi = 0x1.20dd750429b6d11ap0L;
const long double kPi = 0x1.921fb54442d1846ap1L;
const long double kLnPi = 0x1.250d048e7a1bd0bep0L;

// A finite argument known not to be a NaN, in extended precision with
// its binary exponent (zero: very negative).
struct Arg {
  long double v;
  int e;
  bool negative, infinite;
};
Arg arg(const Ext &x, long double v) {
  ExtKind k = ext_kind(x);
  int e = k == kExtZero ? -100000 : (int)(x.se & 0x7FFF) - 16383;
  if (k == kExtSubnormal) e = -16382 - __builtin_clzll(x.m);
  return {v, e, (x.se & 0x8000) != 0, k == kExtInfinite};
}

// ---- erf, erfc --------------------------------------------------------------------

// The bounds of each format (binary exponents of |x|): below `tiny`
// erf(x) = x*2/sqrt(pi), below `near_one` erfc(x) = 1 - 1.13x rounds to 1
// (|x| under a quarter of the ulp below 1); from `one` on erf rounds to
// +-1 and erfc(-x) to 2, from `zero` on erfc(x) rounds to 0.
struct ErfBounds {
  int tiny, near_one;
  long double one, zero;
};
const ErfBounds kErfFloat{-13, -26, 4.0L, 10.1L};
const ErfBounds kErfDouble{-28, -55, 5.93L, 27.3L};
const ErfBounds kErfLong{-33, -66, 6.6L, 106.6L};

// erf or erfc of x (not a NaN), unrounded; a result below the normal
// extended range is formed by ext_scaled.
long double erf_any(const Arg &g, bool complement, const ErfBounds &b) {
  long double x = g.v;
  if (g.infinite) {
    if (complement) return g.negative ? 2.0L : 0.0L;
    return g.negative ? -1.0L : 1.0L;
  }
  if (complement && g.e < b.near_one) return 1;
  if (!complement && g.e < b.tiny) {
    if (g.e < -16382 + 64) return ext_scaled(scale2(x, 64) * kTwoOverSqrtPi, -64);
    return x * kTwoOverSqrtPi;
  }
  long double a = __builtin_fabsl(x);
  if (!complement || g.negative || a < 8) return erf_ext(x, complement, b.one);
  if (a >= b.zero) return range_error_zero(false);
  int k;
  long double m = erfc_tail(a, &k);
  if ((int)(ext_bits(m).se & 0x7FFF) - 16383 + k < -16382) return ext_scaled(m, k);
  return scale2(m, k);
}

float erf_float(unsigned b, bool complement) {
  if ((b & ~kFloatSign) > kFloatInf) return quiet_nan(b);
  Ext e = widen(b);
  FpuScope fpu;
  return fpu.leave(finish_float(erf_any(arg(e, ext_of(e.m, e.se)), complement, kErfFloat)));
}

double erf_double(const DoubleArg &x, bool complement) {
  u64 b = arg_bits(x);
  u64 a = b & ~kDoubleSign;
  // The usual arguments at once: 2^-28 <= |x| < 5.9 for erf, for erfc
  // 2^-54 <= |x| with -5.9 < x < 8 (where its result stays normal).
  bool usual = complement ? a >= 0x3C90000000000000ull &&
                                a < (b & kDoubleSign ? 0x4017A00000000000ull : 0x4020000000000000ull)
                          : a >= 0x3E30000000000000ull && a < 0x4017A00000000000ull;
  if (usual) {
    FpuScope fpu;
    return fpu.leave(to_double(erf_ext(load_double(x), complement, 5.93L)));
  }
  if (a > kDoubleInf) return quiet_nan(b);
  Ext e = widen(b);
  FpuScope fpu;
  return fpu.leave(finish_double(erf_any(arg(e, ext_of(e.m, e.se)), complement, kErfDouble)));
}

long double erf_long(const LongArg &xa, bool complement) {
  Ext e = ext_of_arg(xa);
  if (ext_nan(e)) return quiet_nan(e);
  FpuScope fpu;
  return fpu.leave(erf_any(arg(e, load_long(xa)), complement, kErfLong));
}

// ---- the gamma functions ------------------------------------------------------

// x is a whole number (|x| < 2^63 or beyond, where every value is), and
// whether it is odd.
bool whole(long double x, bool *odd) {
  Ext e = ext_bits(x);
  int ex = (int)(e.se & 0x7FFF) - 16383;
  *odd = false;
  if (ext_kind(e) == kExtZero) return true;
  if (ex < 0) return false;
  if (ex > 63) return true;
  if (ex < 63 && (e.m << (ex + 1))) return false;
  *odd = (e.m >> (63 - ex)) & 1;
  return true;
}

// sin(pi r) for a finite r that is not whole: r reduced exactly to
// [-1/2, 1/2] around a whole number (the sign following it), then the
// processor's sine of pi times that (at most pi/2).
long double sin_pi(long double r) {
  long double n = x87_rint(r);  // r - n exact, |r - n| <= 1/2
  long double f = r - n;
  bool odd;
  whole(n, &odd);
  long double s = x87_sin(kPi * f);
  return odd ? -s : s;
}

const long double kLog2Sqrt2PiHi = 0x1.536439a4c6efbad8p0L;
const long double kLog2Sqrt2PiLo = 0x1.b65c9e101511c4eap-66L;

// Gamma(x) for 10 <= x <= 1802 as m * 2^*k: 2^T with T = (x - 1/2) log2 x
// - x log2 e + log2 sqrt(2 pi) + S(x) log2 e, formed in two parts (T
// reaches 16383, and each bit lost there is an ulp of the result; e to ln
// Gamma rounded once would lose thousands).
long double gamma_large(long double x, int *k) {
  Ext e = ext_bits(x);
  long double lh, ll;
  log2_two_part((int)(e.se & 0x7FFF) - 16383, e.m, &lh, &ll);
  long double a = x - 0.5L;  // exact
  long double p_hi, p_lo, q_hi, q_lo, s1, e1, s2, e2;
  exact_product(a, lh, &p_hi, &p_lo);
  p_lo += a * ll;
  exact_product(x, kLog2eHi, &q_hi, &q_lo);
  q_lo += x * kLog2eLo;
  exact_sum(p_hi, -q_hi, &s1, &e1);
  exact_sum(s1, kLog2Sqrt2PiHi, &s2, &e2);
  long double lo = ((e1 + e2) + (p_lo - q_lo)) + (kLog2Sqrt2PiLo + stirling_series(x) * kLog2e);
  long double t_hi, t_lo;
  exact_sum(s2, lo, &t_hi, &t_lo);  // (lo holds S(x) log2 e, up to 0.012)
  ExpParts v = exp2_parts(t_hi, t_lo);
  *k = v.k;
  return v.hi;
}

// Gamma(x) for finite x other than zero and the negative whole numbers,
// unrounded: infinity (with the error) past the extended range. `wide`:
// the long double form, below 10 from Gamma's two parts.
long double gamma_any(long double x, int e, bool wide) {
  if (x > 0) {
    if (e < -16000) return range_error_inf(false);  // 1/x beyond the range
    if (x < 10) {
      if (!wide) return gamma_below_ten(x);
      long double hi, lo;
      gamma_below_ten_parts(x, &hi, &lo);
      return hi + lo;
    }
    if (x > 1755.5L) return range_error_inf(false);
    int k;
    long double m = gamma_large(x, &k);
    if ((int)(ext_bits(m).se & 0x7FFF) - 16383 + k > 16383) return range_error_inf(false);
    return scale2(m, k);
  }
  // x < 0: -pi / (x sin(pi x) Gamma(-x)) (Gamma(1 - x) = -x Gamma(-x), and
  // -x is exact where 1 - x may not be); far down the result is zero.
  long double s = sin_pi(x);
  if (x < -1800) return range_error_zero(s < 0);  // |Gamma(x)| < 2^-16500
  long double a = -x, g;
  int k = 0;
  if (a >= 10) g = gamma_large(a, &k);  // Gamma(-x) = g * 2^k
  else if (!wide) g = gamma_below_ten(a);
  else {
    long double lo;
    gamma_below_ten_parts(a, &g, &lo);
    g += lo;
  }
  long double q = -kPi / ((x * s) * g);  // |q| within the range: |s| >= 2^-64ish
  int eq = (int)(ext_bits(q).se & 0x7FFF) - 16383 - k;
  if (eq < -16382) return ext_scaled(q, -k);
  return scale2(q, -k);
}

// ln |Gamma(x)| for finite x other than zero and the negative whole
// numbers, with *sign the sign of Gamma(x); `wide` for the long double
// form (log_gamma_positive).
long double log_gamma_any(long double x, int e, int *sign, bool wide) {
  *sign = 1;
  if (x > 0) {
    if (e < -16000) return -log2_times(kLn2, x);  // ln(1/x)
    if (e < 16340) return log_gamma_positive(x, wide);
    // x (ln x - 1), the rest far below its last place; it overflows
    // where the exponents of the two factors say.
    long double t = log2_times(kLn2, x) - 1;
    int et = (int)(ext_bits(t).se & 0x7FFF) - 16383;
    long double p = scale2(x, -e) * scale2(t, -et);  // in [1, 4)
    int ep = e + et + ((int)(ext_bits(p).se & 0x7FFF) - 16383);
    if (ep > 16383) return range_error_inf(false);
    return scale2(p, e + et);
  }
  long double s = sin_pi(x);
  *sign = s < 0 ? -1 : 1;
  long double a = -x;  // exact (1 - x might not be)
  // ln(pi/|x sin(pi x)|) - ln Gamma(-x)
  long double lg = log_gamma_positive(a, wide);  // a < 2^63: x is not whole
  return kLnPi - log2_times(kLn2, a * __builtin_fabsl(s)) - lg;
}

// The entries' shared checks: *done when `r` is the result.
long double gamma_special(const Arg &g, bool log_form, bool *done) {
  *done = true;
  if (g.infinite) {
    if (log_form) {
      signgam = 1;
      return ext_of(kExtInt, 0x7FFF);  // +inf either way
    }
    return g.negative ? domain_error_long() : ext_of(kExtInt, 0x7FFF);
  }
  bool odd;
  if (g.e == -100000) {  // a zero: a pole, with its sign
    if (log_form) {
      signgam = g.negative ? -1 : 1;
      return range_error_inf(false);
    }
    return range_error_inf(g.negative);
  }
  if (g.negative && whole(g.v, &odd)) {
    if (log_form) {
      signgam = 1;
      return range_error_inf(false);
    }
    return domain_error_long();
  }
  *done = false;
  return 0;
}

long double tgamma_of(const Arg &g, bool wide = false) {
  bool done;
  long double r = gamma_special(g, false, &done);
  return done ? r : gamma_any(g.v, g.e, wide);
}

long double lgamma_of(const Arg &g, bool wide = false) {
  bool done;
  long double r = gamma_special(g, true, &done);
  if (done) return r;
  int sign;
  r = log_gamma_any(g.v, g.e, &sign, wide);
  signgam = sign;
  return r;
}

// erf of a float in SSE2 double precision (float_kernels.h), from
// polynomials generated by tools/math_tables.py iso_float: x*P(x^2) below
// 1, then one for each of [1, 2), [2, 3) and [3, 4); from 4 on erf rounds
// to +-1.
// kErfF0: 8 coefficients on [0.0, 1.0], largest relative error 3.65e-11
const double kErfF0[8] = {
    -9.667044571486996415269e-6,
    1.126595902560660897343e-4,
    -8.484080405535106294661e-4,
    5.221031807858022797508e-3,
    -2.68654307276702428945e-2,
    1.128378249523684453981e-1,
    -3.76126384680287103988e-1,
    1.128379167061543415199,
};// kErfF1: 12 coefficients on [-0.5, 0.5], largest relative error 8.82e-12
const double kErfF1[12] = {
    -2.408150886965491850229e-4,
    -3.940219002737166711621e-5,
    1.705971814393035804609e-3,
    -2.377303884977874511546e-3,
    -4.742553668384569777571e-3,
    1.932804253240705627081e-2,
    -1.486631544447426955637e-2,
    -4.459896728482628227772e-2,
    1.387520047221325734292e-1,
    -1.783954315114643490172e-1,
    1.189302892214490199558e-1,
    9.66105146467246725492e-1,
};// kErfF2: 11 coefficients on [-0.5, 0.5], largest relative error 7.72e-12
const double kErfF2[11] = {
    6.919432339809897731655e-5,
    -2.454109716899113103038e-4,
    2.630653678361070580867e-4,
    5.410861644684098615714e-4,
    -2.798751782577304436526e-3,
    6.117498244871089751131e-3,
    -8.622363406719044166848e-3,
    8.350082736759599449912e-3,
    -5.445710721739759336549e-3,
    2.178284316072367304351e-3,
    9.995930479825550410812e-1,
};// kErfF3: 11 coefficients on [-0.5, 0.5], largest relative error 2.02e-13
const double kErfF3[11] = {
    -4.309066957602709643672e-6,
    1.554528645809055345661e-5,
    -3.434428574713574057546e-5,
    5.814646631988537435458e-5,
    -7.773483155936456520062e-5,
    8.212097439732273748726e-5,
    -6.771823347368966298461e-5,
    4.229530849507217551926e-5,
    -1.889798842650430767234e-5,
    5.39942925323097693532e-6,
    9.999992569016276585964e-1,
};

// Gamma of a float x in [10, 36) by Stirling's series in extended
// precision, e^T for T = (x - 1/2) ln x - x + ln sqrt(2 pi) + S(x) with
// S's first four terms (the fifth lies below 2^-40): T, at most 92, is
// formed to about 2^-56, far closer than a float needs (the two-part
// form of the wider types is not).
long double gamma_float_large(long double x) {
  long double r = 1 / x, u = r * r;
  long double s = (((-1.0L / 1680 * u + 1.0L / 1260) * u - 1.0L / 360) * u + 1.0L / 12) * r;
  return exp_ext((x - 0.5L) * x87_log(x) - x + 0x1.d67f1c864beb4a6ap-1L + s);
}

}  // namespace

extern "C" float __xrun_erff(unsigned x);

extern "C" XRUN_MATH_SSE2 float __xrun_erff_sse2(unsigned b) {
  unsigned a = b & ~kFloatSign;
  if (__builtin_expect(a - 0x39800000u >= 0x40800000u - 0x39800000u, 0)) {
    if (a >= 0x40800000u && a <= kFloatInf) return float_from((b & kFloatSign) | 0x3F800000u);
    return __xrun_erff(b);  // tiny, or a NaN
  }
  float xf;
  unsigned ab = a;
  __builtin_memcpy(&xf, &ab, sizeof xf);
  double x = xf, r;
  if (a < 0x3F800000u) r = x * poly(kErfF0, x * x);
  else if (a < 0x40000000u) r = poly(kErfF1, x - 1.5);
  else if (a < 0x40400000u) r = poly(kErfF2, x - 2.5);
  else r = poly(kErfF3, x - 3.5);
  return (float)(b & kFloatSign ? -r : r);
}

extern "C" float __xrun_erff(unsigned x) {
  (void)has_sse2();  // a first call reads the processor's features for the next ones
  return erf_float(x, false);
}
extern "C" float __xrun_erfcf(unsigned x) { return erf_float(x, true); }
extern "C" double __xrun_erf(DoubleArg x) { return erf_double(x, false); }
extern "C" double __xrun_erfc(DoubleArg x) { return erf_double(x, true); }
XRUN_MATH_SSE2_DISPATCH(erff)
XRUN_MATH_ALIAS(erfcf)
XRUN_MATH_ALIAS(erf)
XRUN_MATH_ALIAS(erfc)
extern "C" long double __xrun_erfl(LongArg x) { return erf_long(x, false); }
extern "C" long double __xrun_erfcl(LongArg x) { return erf_long(x, true); }
XRUN_MATH_ALIAS(erfl)
XRUN_MATH_ALIAS(erfcl)

extern "C" float __xrun_tgammaf(unsigned x) {
  (void)has_sse2();  // a first call reads the processor's features for the next ones
  if (x - 0x41200000u < 0x42100000u - 0x41200000u) {  // 10 <= x < 36
    FpuScope fpu;
    return fpu.leave(finish_float(gamma_float_large(load_float(x))));
  }
  if ((x & ~kFloatSign) > kFloatInf) return quiet_nan(x);
  Ext e = widen(x);
  FpuScope fpu;
  return fpu.leave(finish_float(tgamma_of(arg(e, ext_of(e.m, e.se)))));
}

// The same in SSE2 double precision (float_kernels.h) for 10 <= x < 35,
// where the result stays below the float range's end: T to about 2^-38.
extern "C" XRUN_MATH_SSE2 float __xrun_tgammaf_sse2(unsigned b) {
  if (b - 0x41200000u >= 0x420C0000u - 0x41200000u) return __xrun_tgammaf(b);
  float xf;
  __builtin_memcpy(&xf, &b, sizeof xf);
  double x = xf, r = 1 / x, u = r * r;
  double s = (((-1.0 / 1680 * u + 1.0 / 1260) * u - 1.0 / 360) * u + 1.0 / 12) * r;
  double t = (x - 0.5) * log_of_float(b) - x + 0x1.d67f1c864beb5p-1 + s;
  return (float)exp2_32ths(t * 0x1.71547652b82fep+5);  // e^t: t*32/ln 2 (below 4096)
}
extern "C" double __xrun_tgamma(u64 x) {
  if ((x & ~kDoubleSign) > kDoubleInf) return quiet_nan(x);
  Ext e = widen(x);
  FpuScope fpu;
  return fpu.leave(finish_double(tgamma_of(arg(e, ext_of(e.m, e.se)))));
}
XRUN_MATH_SSE2_DISPATCH(tgammaf)
XRUN_MATH_ALIAS(tgamma)
extern "C" long double __xrun_tgammal(LongArg x) {
  Ext e = ext_of_arg(x);
  if (ext_nan(e)) return quiet_nan(e);
  FpuScope fpu;
  return fpu.leave(tgamma_of(arg(e, load_long(x)), true));
}
XRUN_MATH_ALIAS(tgammal)

extern "C" float __xrun_lgammaf(unsigned x) {
  if ((x & ~kFloatSign) > kFloatInf) return quiet_nan(x);
  Ext e = widen(x);
  FpuScope fpu;
  return fpu.leave(finish_float(lgamma_of(arg(e, ext_of(e.m, e.se)))));
}
extern "C" double __xrun_lgamma(DoubleArg xa) {
  u64 x = arg_bits(xa);
  // A positive normal x below 2^1000 at once: the result is finite.
  if (x - 0x0010000000000000ull < 0x7E70000000000000ull - 0x0010000000000000ull) {
    signgam = 1;
    FpuScope fpu;
    return fpu.leave(to_double(log_gamma_positive(load_double(xa))));
  }
  if ((x & ~kDoubleSign) > kDoubleInf) return quiet_nan(x);
  Ext e = widen(x);
  FpuScope fpu;
  return fpu.leave(finish_double(lgamma_of(arg(e, ext_of(e.m, e.se)))));
}
XRUN_MATH_ALIAS(lgammaf)
XRUN_MATH_ALIAS(lgamma)
extern "C" long double __xrun_lgammal(LongArg x) {
  Ext e = ext_of_arg(x);
  // A positive normal x with 2^-16000 <= x < 2^16340 at once: the result
  // is finite.
  if (__builtin_expect(e.se - (16383u - 16000u) < 16000u + 16340u && (long long)e.m < 0, 1)) {
    signgam = 1;
    FpuScope fpu;
    long double v = load_long(x);
    if (v >= 10) return fpu.leave(log_gamma_large(v, (int)e.se - 16383, e.m));
    return fpu.leave(log_gamma_positive(v, true));
  }
  if (ext_nan(e)) return quiet_nan(e);
  FpuScope fpu;
  return fpu.leave(lgamma_of(arg(e, load_long(x)), true));
}
XRUN_MATH_ALIAS(lgammal)
