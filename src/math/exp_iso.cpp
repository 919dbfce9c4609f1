// exp_iso.cpp - expf and expl, and exp2 and expm1 in their three forms.
// The double forms, and the float forms on a processor without SSE2,
// compute in extended precision (iso_kernels.h) and round once; the long
// double forms carry the result in two parts (exp_two_part.cpp). With SSE2, expf and exp2f use a table of 2^(j/32) and a short
// polynomial in double precision (float_kernels.h). Results beyond the range are errors
// (ERANGE): infinity above, and below the normal range the value rounded
// to a subnormal or to zero.
#include <math.h>

#include "math/exp_two_part.h"
#include "math/iso_kernels.h"
#include "math/float_kernels.h"

using namespace xrun::math;

namespace {

// ---- float, on the x87 ------------------------------------------------------

// e^x or 2^x of a float in extended precision: |x| < 150 computes (the
// rounding to float then gives the errors); beyond, and for infinities and
// NaNs, the results are known.
float exp_float(unsigned b, bool base2) {
  unsigned a = b & ~kFloatSign;
  bool negative = b & kFloatSign;
  if (a >= 0x43160000u) {  // |x| >= 150
    if (a > kFloatInf) return quiet_nan(b);
    if (a == kFloatInf) return negative ? float_from(0) : float_from(kFloatInf);
    return as_float(negative ? range_error_zero(false) : range_error_inf(false));
  }
  FpuScope fpu;
  long double x = load_float(b);
  return fpu.leave(finish_float(base2 ? exp2_ext(x) : exp_ext(x)));
}

}  // namespace

extern "C" XRUN_MATH_SSE2 float __xrun_expf_sse2(unsigned b) {
  // Beyond 87 the result may leave the normal range: the x87 form.
  if (__builtin_expect((b & ~kFloatSign) >= 0x42AE0000u, 0)) return exp_float(b, false);
  float x;
  __builtin_memcpy(&x, &b, sizeof x);
  return (float)exp2_32ths(x * 0x1.71547652b82fep+5);  // x*32/ln 2
}
extern "C" float __xrun_expf(unsigned b) {
  return has_sse2() ? __xrun_expf_sse2(b) : exp_float(b, false);
}
XRUN_MATH_SSE2_DISPATCH(expf)

extern "C" XRUN_MATH_SSE2 float __xrun_exp2f_sse2(unsigned b) {
  if (__builtin_expect((b & ~kFloatSign) >= 0x42FC0000u, 0)) return exp_float(b, true);  // |x| >= 126
  float x;
  __builtin_memcpy(&x, &b, sizeof x);
  return (float)exp2_32ths(x * 32.0);
}
extern "C" float __xrun_exp2f(unsigned b) {
  return has_sse2() ? __xrun_exp2f_sse2(b) : exp_float(b, true);
}
XRUN_MATH_SSE2_DISPATCH(exp2f)

// ---- double --------------------------------------------------------------------

extern "C" double __xrun_exp2(DoubleArg x) {
  u64 b = arg_bits(x);
  u64 a = b & ~kDoubleSign;
  bool negative = b & kDoubleSign;
  if (a >= 0x4092000000000000ull) {  // |x| >= 1152
    if (a > kDoubleInf) return quiet_nan(b);
    if (a == kDoubleInf) return double_from(negative ? 0 : kDoubleInf);
    return as_double(negative ? range_error_zero(false) : range_error_inf(false));
  }
  FpuScope fpu;
  return fpu.leave(finish_double(exp2_ext(load_double(x))));
}
XRUN_MATH_ALIAS(exp2)

// ---- long double -------------------------------------------------------------

namespace {

// e^x, 2^x: beyond the range, infinity; below the normal range the
// denormal or zero (ext_scaled); within it 2^k(hi + lo) (exp_two_part.cpp)
// rounded once.
long double exp_long(const LongArg &xa, bool base2) {
  Ext e = ext_of_arg(xa);
  long double x = load_long(xa);
  ExtKind kind = ext_kind(e);
  bool negative = e.se & 0x8000;
  if (kind == kExtNaN) return quiet_nan(e);
  if (kind == kExtInfinite) return negative ? 0.0L : x;
  unsigned ex = e.se & 0x7FFF;
  if (ex < 16383 - 65) return 1.0L;  // |x| < 2^-65 (zeros and denormals too)
  // |x| >= 32768 for 2^x, 16384 for e^x: far beyond the range
  if (ex >= 16383 + (base2 ? 15 : 14)) return negative ? range_error_zero(false) : range_error_inf(false);
  FpuScope fpu;
  ExpParts v = base2 ? exp2_parts_inline(x, 0) : exp_parts_inline(x, 0);
  if (__builtin_expect(v.k > 16382 || v.k < -16381, 0)) {
    // 2^k(hi + lo) may lie outside the range: its exponent says
    int me = (int)(ext_bits(v.hi).se & 0x7FFF) - 16383 + v.k;
    if (me > 16383) return fpu.leave(range_error_inf(false));
    if (me < -16382) return fpu.leave(ext_scaled(v.hi, v.k));
  }
  if (__builtin_expect(v.k >= -126 && v.k <= 126, 1)) return fpu.leave(scale_small(v.hi, v.k));
  return fpu.leave(scale2(v.hi, v.k));
}

}  // namespace

extern "C" long double __xrun_expl(LongArg x) { return exp_long(x, false); }
extern "C" long double __xrun_exp2l(LongArg x) { return exp_long(x, true); }
XRUN_MATH_ALIAS(expl)
XRUN_MATH_ALIAS(exp2l)

// ---- expm1 ---------------------------------------------------------------------

// e^x - 1: below -46 (float: -18, double: -38, but the same bound serves)
// the result rounds to -1; tiny arguments are their own result.
extern "C" float __xrun_expm1f(unsigned b) {
  unsigned a = b & ~kFloatSign;
  bool negative = b & kFloatSign;
  if (a >= 0x42B20000u) {  // |x| >= 89
    if (a > kFloatInf) return quiet_nan(b);
    if (negative) return float_from(0xBF800000u);  // -1
    return as_float(range_error_inf(false));
  }
  if (a < 0x33000000u) return float_from(b);  // |x| < 2^-25: x
  FpuScope fpu;
  return fpu.leave(finish_float(expm1_ext(load_float(b))));
}
XRUN_MATH_ALIAS(expm1f)

extern "C" double __xrun_expm1(DoubleArg x) {
  u64 b = arg_bits(x);
  u64 a = b & ~kDoubleSign;
  bool negative = b & kDoubleSign;
  if (a >= 0x4086300000000000ull) {  // |x| >= 710
    if (a > kDoubleInf) return quiet_nan(b);
    if (negative) return double_from(0xBFF0000000000000ull);
    return as_double(range_error_inf(false));
  }
  if (a < 0x3C90000000000000ull) return double_from(b);  // |x| < 2^-54: x
  FpuScope fpu;
  return fpu.leave(finish_double(expm1_ext(load_double(x))));
}
XRUN_MATH_ALIAS(expm1)

extern "C" long double __xrun_expm1l(LongArg xa) {
  Ext e = ext_of_arg(xa);
  long double x = load_long(xa);
  ExtKind kind = ext_kind(e);
  bool negative = e.se & 0x8000;
  if (kind == kExtNaN) return quiet_nan(e);
  if (kind == kExtInfinite) return negative ? -1.0L : x;
  unsigned ex = e.se & 0x7FFF;
  if (ex < 16383 - 64) return x;  // |x| < 2^-64 (zeros and denormals too)
  if (negative && ex >= 16383 + 5 && (ex > 16383 + 5 || e.m >= 0xB800000000000000ull))
    return -1.0L;  // x <= -46: e^x is below half an ulp of 1
  if (!negative && (ex > 16383 + 13 || (ex == 16383 + 13 && e.m > 0xB17217F7D1CF79ABull)))
    return range_error_inf(false);  // above ln of the largest long double
  FpuScope fpu;
  long double hi, lo;
  expm1_parts_inline(x, &hi, &lo);
  return fpu.leave(hi);
}
XRUN_MATH_ALIAS(expm1l)
