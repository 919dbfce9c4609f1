// log_iso.cpp - logf, log10f, log10l, and log2 and log1p in their three
// forms (logl: log_natural.cpp). The double forms, and the float forms on a processor
// without SSE2, use the processor's y*log2(x) (iso_kernels.h), near 1 on
// x - 1 (exact there); the long double forms log2 in two parts
// (log_two_part.cpp), times the constant in two parts, rounded once.
// With SSE2 the float logarithms use a table of centres and a polynomial
// in double precision (float_kernels.h). Zero is a pole (-inf, ERANGE), a
// negative argument a domain error.
#include <math.h>

#include "math/iso_kernels.h"
#include "math/float_kernels.h"

using namespace xrun::math;

namespace {

enum Base { kNatural, kBase2, kBase10 };

// The logarithm of a float in extended precision; the errors.
float log_float(unsigned b, Base base) {
  unsigned a = b & ~kFloatSign;
  if (a == 0) return as_float(range_error_inf(true));
  if (a > kFloatInf) return quiet_nan(b);
  if (b & kFloatSign) return domain_error_float();
  if (a == kFloatInf) return float_from(b);
  FpuScope fpu;
  long double c = base == kNatural ? kLn2 : base == kBase2 ? 1.0L : kLog10Of2;
  return fpu.leave(to_float(log2_times(c, load_float(b))));
}

// The SSE2 form for positive normal floats (the others go to log_float).
XRUN_MATH_SSE2_INLINE float log_float_sse2(unsigned b, Base base) {
  if (__builtin_expect(b - 0x00800000u >= kFloatInf - 0x00800000u, 0)) return log_float(b, base);
  double y = log_of_float(b);
  if (base == kBase2) y *= kLog2eD;
  if (base == kBase10) y *= kLog10eD;
  return (float)y;
}

}  // namespace

extern "C" XRUN_MATH_SSE2 float __xrun_logf_sse2(unsigned b) { return log_float_sse2(b, kNatural); }
extern "C" XRUN_MATH_SSE2 float __xrun_log2f_sse2(unsigned b) { return log_float_sse2(b, kBase2); }
extern "C" XRUN_MATH_SSE2 float __xrun_log10f_sse2(unsigned b) { return log_float_sse2(b, kBase10); }
extern "C" float __xrun_logf(unsigned b) {
  return has_sse2() ? __xrun_logf_sse2(b) : log_float(b, kNatural);
}
extern "C" float __xrun_log2f(unsigned b) {
  return has_sse2() ? __xrun_log2f_sse2(b) : log_float(b, kBase2);
}
extern "C" float __xrun_log10f(unsigned b) {
  return has_sse2() ? __xrun_log10f_sse2(b) : log_float(b, kBase10);
}
XRUN_MATH_SSE2_DISPATCH(logf)
XRUN_MATH_SSE2_DISPATCH(log2f)
XRUN_MATH_SSE2_DISPATCH(log10f)

extern "C" double __xrun_log2(DoubleArg x) {
  u64 b = arg_bits(x);
  u64 a = b & ~kDoubleSign;
  if (a == 0) return as_double(range_error_inf(true));
  if (a > kDoubleInf) return quiet_nan(b);
  if (b & kDoubleSign) return domain_error_double();
  if (a == kDoubleInf) return double_from(b);
  FpuScope fpu;
  return fpu.leave(to_double(log2_times(1.0L, load_double(x))));
}
XRUN_MATH_ALIAS(log2)

namespace {

// c*(hi + lo) rounded once, c = c_hi + c_lo (1 when c_hi is).
long double times(long double hi, long double lo, long double c_hi, long double c_lo) {
  if (c_hi == 1) return hi + lo;
  long double p_hi, p_lo;
  exact_product(hi, c_hi, &p_hi, &p_lo);
  return p_hi + (p_lo + hi * c_lo + lo * c_hi);
}

// c*log2(x), from log2 x in two parts (log_two_part.cpp).
long double log_long(const LongArg &xa, long double c_hi, long double c_lo) {
  Ext e = ext_of_arg(xa);
  switch (ext_kind(e)) {
    case kExtNaN: return quiet_nan(e);
    case kExtZero: return range_error_inf(true);
    default: break;
  }
  if (e.se & 0x8000) return domain_error_long();
  if (ext_kind(e) == kExtInfinite) return load_long(xa);
  int ex = (int)(e.se & 0x7FFF) - 16383;
  u64 m = e.m;
  if (ext_kind(e) == kExtSubnormal) {
    int lead = __builtin_clzll(m);
    m <<= lead;
    ex = -16382 - lead;
  }
  FpuScope fpu;
  long double hi, lo;
  log2_two_part(ex, m, &hi, &lo);
  return fpu.leave(times(hi, lo, c_hi, c_lo));
}

}  // namespace

extern "C" long double __xrun_log2l(LongArg x) { return log_long(x, 1.0L, 0.0L); }
extern "C" long double __xrun_log10l(LongArg x) { return log_long(x, kLog10Of2, kLog10Of2Lo); }
XRUN_MATH_ALIAS(log2l)
XRUN_MATH_ALIAS(log10l)

// ---- log1p --------------------------------------------------------------------

// log(1 + x): -1 is a pole, below it a domain error; tiny arguments are
// their own result.
extern "C" float __xrun_log1pf(unsigned b) {
  unsigned a = b & ~kFloatSign;
  if (a > kFloatInf) return quiet_nan(b);
  if (b & kFloatSign) {
    if (a == 0x3F800000u) return as_float(range_error_inf(true));
    if (a > 0x3F800000u) return domain_error_float();
  }
  if (a == kFloatInf) return float_from(b);
  if (a < 0x33000000u) return float_from(b);  // |x| < 2^-25
  FpuScope fpu;
  return fpu.leave(to_float(log2p1_times(kLn2, load_float(b))));
}
XRUN_MATH_ALIAS(log1pf)

extern "C" double __xrun_log1p(DoubleArg x) {
  u64 b = arg_bits(x);
  u64 a = b & ~kDoubleSign;
  if (a > kDoubleInf) return quiet_nan(b);
  if (b & kDoubleSign) {
    if (a == 0x3FF0000000000000ull) return as_double(range_error_inf(true));
    if (a > 0x3FF0000000000000ull) return domain_error_double();
  }
  if (a == kDoubleInf) return double_from(b);
  if (a < 0x3C90000000000000ull) return double_from(b);  // |x| < 2^-54
  FpuScope fpu;
  return fpu.leave(to_double(log2p1_times(kLn2, load_double(x))));
}
XRUN_MATH_ALIAS(log1p)

extern "C" long double __xrun_log1pl(LongArg xa) {
  Ext e = ext_of_arg(xa);
  long double x = load_long(xa);
  ExtKind kind = ext_kind(e);
  if (kind == kExtNaN) return quiet_nan(e);
  unsigned ex = e.se & 0x7FFF;
  if (e.se & 0x8000) {
    if (ex == 16383 && e.m == kExtInt) return range_error_inf(true);
    if (ex >= 16383) return domain_error_long();  // x < -1, -inf
  }
  if (kind == kExtInfinite) return x;
  if (ex < 16383 - 64) return x;  // |x| < 2^-64 (zeros and denormals too)
  FpuScope fpu;
  long double hi, lo;
  log1p_parts(x, 0, &hi, &lo);
  return fpu.leave(times(hi, lo, kLn2, kLn2Lo));
}
XRUN_MATH_ALIAS(log1pl)
