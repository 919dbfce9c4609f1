// iso_range.cpp - the error results of the ISO C mathematical functions:
// domain errors, poles, and results beyond the range of their format
// (iso_internal.h). Out of line: they are the rare paths.
#include "math/iso_internal.h"

namespace xrun::math {

namespace {

// v rounded below the normal range by the shared helpers, which store it
// with underflow masked; `inexact` tells whether bits were lost. The
// result stays in ST(0), as a long double holding a float or double
// value: a store of it under the library's control word would fault.
long double tiny(long double v, bool to_float, int *inexact) {
  long double r;
  int e;
  if (to_float)
    __asm__ volatile("call __xrun_math_round_tiny_float"
                     : "=t"(r), "=a"(e)
                     : "0"(v)
                     : "st(1)", "cc", "memory");
  else
    __asm__ volatile("call __xrun_math_round_tiny"
                     : "=t"(r), "=a"(e)
                     : "0"(v)
                     : "st(1)", "cc", "memory");
  *inexact = e;
  return r;
}

}  // namespace

// An infinite v is an exact result (or an error already reported): it
// passes without errno.
float float_out_of_range(long double v) {
  if (__builtin_fabsl(v) >= kFloatOverflow) {
    if (!ext_inf(ext_bits(v))) core::set_errno(ERANGE);
    return float_from(__builtin_signbit(v) ? kFloatSign | kFloatInf : kFloatInf);
  }
  // errno first: the result must not live across a call
  int inexact;
  tiny(v, true, &inexact);
  if (inexact) core::set_errno(ERANGE);
  return as_float(tiny(v, true, &inexact));
}

double double_out_of_range(long double v) {
  if (__builtin_fabsl(v) >= kDoubleOverflow) {
    if (!ext_inf(ext_bits(v))) core::set_errno(ERANGE);
    return double_from(__builtin_signbit(v) ? kDoubleSign | kDoubleInf : kDoubleInf);
  }
  int inexact;
  tiny(v, false, &inexact);
  if (inexact) core::set_errno(ERANGE);
  return as_double(tiny(v, false, &inexact));
}

// The bits of v, exactly a value of the format with `mant` fraction bits
// and exponent bias `bias` (a subnormal of it included).
static u64 narrow_bits(long double v, int mant, int bias) {
  Ext e = ext_bits(v);
  u64 sign = (u64)(e.se >> 15) << (mant + (bias == 127 ? 8 : 11));
  int ex = (int)(e.se & 0x7FFF);
  u64 all_ones = bias == 127 ? 0xFF : 0x7FF;
  if (ex == 0x7FFF) return sign | all_ones << mant | ((e.m << 1) >> (64 - mant));
  if (e.m == 0) return sign;
  int de = ex - 16383 + bias;
  if (de >= 1) return sign | (u64)de << mant | ((e.m << 1) >> (64 - mant));
  return sign | e.m >> (63 - mant + 1 - de);  // subnormal: the integer bit moves down
}

void store_float(long double v, float *p) {
  unsigned b = (unsigned)narrow_bits(v, 23, 127);
  __builtin_memcpy((void *)p, &b, sizeof b);
}
void store_double(long double v, double *p) {
  u64 b = narrow_bits(v, 52, 1023);
  __builtin_memcpy((void *)p, &b, sizeof b);
}

float domain_error_float() {
  core::set_errno(EDOM);
  return float_from(kFloatInf | kFloatQuiet);
}
double domain_error_double() {
  core::set_errno(EDOM);
  return double_from(kDoubleInf | kDoubleQuiet);
}
long double domain_error_long() {
  core::set_errno(EDOM);
  return ext_of(kExtInt | kExtQuiet, 0x7FFF);
}

long double range_error_inf(bool negative) {
  core::set_errno(ERANGE);
  return ext_of(kExtInt, negative ? 0xFFFF : 0x7FFF);
}
long double range_error_zero(bool negative) {
  core::set_errno(ERANGE);
  return ext_of(0, negative ? 0x8000 : 0);
}

long double ext_scaled(long double v, int scale) {
  // fscale with every exception masked gives the x87's own rounding to a
  // denormal (or zero, or infinity); scaling back tells whether that lost
  // bits. The flags it raised are cleared before a word that unmasks them
  // comes back; under a word that masks every exception they stay, as
  // the caller's own flags do.
  unsigned short cw, masked;
  long double n = scale, r, back;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  masked = (unsigned short)(cw | 0x3F);
  bool switched = masked != cw;
  if (switched) __asm__ volatile("fldcw %0" : : "m"(masked) : "memory");
  __asm__ volatile("fscale" : "=t"(r) : "0"(v), "u"(n));
  long double m = -n;
  __asm__ volatile("fscale" : "=t"(back) : "0"(r), "u"(m));
  bool exact = back == v;
  Ext e = ext_bits(r);
  if (switched) __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw) : "memory");
  if (ext_inf(e) || !exact) core::set_errno(ERANGE);
  return r;
}

}  // namespace xrun::math
