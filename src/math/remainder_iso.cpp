// remainder_iso.cpp - fmodf and fmodl, and remainder and remquo in their
// three forms, by the processor's partial remainder repeated until it
// reports the remainder complete: fprem for fmod (the quotient truncated),
// fprem1 for remainder (rounded to nearest, ties to even). The remainder
// is exact, and for float and double arguments a value of their type, so
// it needs no rounding. The low three bits of the quotient, which remquo
// gives with the quotient's sign, come in the condition bits. A zero
// divisor or an infinite dividend is a domain error; an infinite divisor
// leaves x.
#include <math.h>

#include "math/iso_internal.h"

using namespace xrun::math;

namespace {

// x - n*y; *low: the low three bits of n. `once`: the exponents differ by
// less than 64, where one partial remainder is complete.
long double partial_remainder(long double x, long double y, bool nearest, unsigned *low,
                              bool once = false) {
  long double r;
  unsigned sw = 0;
  if (once && !low) {  // nothing to read in the status word
    if (nearest) __asm__("fprem1\n\tfstp %%st(1)" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    else __asm__("fprem\n\tfstp %%st(1)" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
  }
  if (once && nearest)
    __asm__("fprem1\n\tfnstsw %%ax\n\tfstp %%st(1)"
            : "=t"(r), "=a"(sw)
            : "0"(x), "u"(y)
            : "st(1)", "cc");
  else if (once)
    __asm__("fprem\n\tfnstsw %%ax\n\tfstp %%st(1)"
            : "=t"(r), "=a"(sw)
            : "0"(x), "u"(y)
            : "st(1)", "cc");
  else if (nearest)
    __asm__("1:\n\tfprem1\n\tfnstsw %%ax\n\ttestb $4, %%ah\n\tjnz 1b\n\tfstp %%st(1)"
            : "=t"(r), "=a"(sw)
            : "0"(x), "u"(y)
            : "st(1)", "cc");
  else
    __asm__("1:\n\tfprem\n\tfnstsw %%ax\n\ttestb $4, %%ah\n\tjnz 1b\n\tfstp %%st(1)"
            : "=t"(r), "=a"(sw)
            : "0"(x), "u"(y)
            : "st(1)", "cc");
  if (low) *low = (sw >> 8 & 1) << 2 | (sw >> 14 & 1) << 1 | (sw >> 9 & 1);  // C0 C3 C1
  return r;
}

enum Which { kTruncated, kNearestQuotient };

// The cases the computation does not take; *done when `r` is the result.
// NaNs first (the one of x before that of y).
long double special(const Ext &x, const Ext &y, bool *done) {
  *done = true;
  if (ext_nan(x)) return quiet_nan(x);
  if (ext_nan(y)) return quiet_nan(y);
  if (ext_inf(x) || ext_kind(y) == kExtZero) return domain_error_long();
  if (ext_inf(y) || ext_kind(x) == kExtZero) return ext_of(x.m, x.se);  // x
  *done = false;
  return 0;
}

// The quotient's low bits with the sign of x/y, for remquo.
int signed_quotient(unsigned low, const Ext &x, const Ext &y) {
  return ((x.se ^ y.se) & 0x8000) ? -(int)low : (int)low;
}

// Float and double arguments: the remainder is at least the smallest
// subnormal of their type, far inside the extended range.
long double remainder_narrow(const Ext &x, const Ext &y, long double xv, long double yv,
                             Which which, int *quo) {
  unsigned low;
  int gap = (int)(x.se & 0x7FFF) - (int)(y.se & 0x7FFF);
  long double r = partial_remainder(xv, yv, which == kNearestQuotient, quo ? &low : nullptr, gap < 64);
  if (quo) *quo = signed_quotient(low, x, y);
  return r;
}

float float_form(unsigned x, unsigned y, Which which, int *quo) {
  Ext ex = widen(x), ey = widen(y);
  bool done;
  long double r = special(ex, ey, &done);
  if (done) {
    if (quo) *quo = 0;
    // special gave a quiet NaN or x: as a float, by its bits where a NaN
    if ((x & ~kFloatSign) > kFloatInf) return quiet_nan(x);
    if ((y & ~kFloatSign) > kFloatInf) return quiet_nan(y);
    return ext_kind(ext_bits(r)) == kExtNaN ? as_float(r) : float_from(x);
  }
  FpuScope fpu;
  r = remainder_narrow(ex, ey, load_float(x), load_float(y), which, quo);
  return fpu.leave(as_float(r));
}

double double_form(const DoubleArg &xa, const DoubleArg &ya, Which which, int *quo) {
  u64 x = arg_bits(xa), y = arg_bits(ya);
  Ext ex = widen(x), ey = widen(y);
  bool done;
  long double r = special(ex, ey, &done);
  if (done) {
    if (quo) *quo = 0;
    if ((x & ~kDoubleSign) > kDoubleInf) return quiet_nan(x);
    if ((y & ~kDoubleSign) > kDoubleInf) return quiet_nan(y);
    return ext_kind(ext_bits(r)) == kExtNaN ? as_double(r) : double_from(x);
  }
  FpuScope fpu;
  r = remainder_narrow(ex, ey, load_double(xa), load_double(ya), which, quo);
  return fpu.leave(as_double(r));
}

// Long double arguments: a remainder below the normal range (possible
// when y or x is that small) would raise the underflow exception, though
// exact: such arguments compute with every exception masked.
long double long_form(const LongArg &xa, const LongArg &ya, Which which, int *quo) {
  Ext ex = ext_of_arg(xa), ey = ext_of_arg(ya);
  long double x = load_long(xa), y = load_long(ya);
  bool done;
  long double r = special(ex, ey, &done);
  if (done) {
    if (quo) *quo = 0;
    return r;
  }
  FpuScope fpu;
  if ((ex.se & 0x7FFF) < 64 || (ey.se & 0x7FFF) < 64) fpu.mask_all();
  unsigned low;
  r = partial_remainder(x, y, which == kNearestQuotient, &low);
  if (quo) *quo = signed_quotient(low, ex, ey);
  return fpu.leave(r);
}

}  // namespace

extern "C" float __xrun_fmodf(unsigned x, unsigned y) {
  // Normal x and y whose exponents differ by less than 64 at once: one
  // partial remainder is the whole, exact.
  unsigned ax = x & ~kFloatSign, ay = y & ~kFloatSign;
  if (ax - 0x00800000u < kFloatInf - 0x00800000u && ay - 0x00800000u < kFloatInf - 0x00800000u &&
      (int)(ax >> 23) - (int)(ay >> 23) < 64) {
    FpuScope fpu;
    return fpu.leave(as_float(partial_remainder(load_float(x), load_float(y), false, nullptr, true)));
  }
  return float_form(x, y, kTruncated, nullptr);
}
extern "C" float __xrun_remainderf(unsigned x, unsigned y) {
  return float_form(x, y, kNearestQuotient, nullptr);
}
extern "C" float __xrun_remquof(unsigned x, unsigned y, int *quo) {
  return float_form(x, y, kNearestQuotient, quo);
}
extern "C" double __xrun_remainder(DoubleArg x, DoubleArg y) { return double_form(x, y, kNearestQuotient, nullptr); }
extern "C" double __xrun_remquo(DoubleArg x, DoubleArg y, int *quo) {
  return double_form(x, y, kNearestQuotient, quo);
}
XRUN_MATH_ALIAS(fmodf)
XRUN_MATH_ALIAS(remainderf)
XRUN_MATH_ALIAS(remquof)
XRUN_MATH_ALIAS(remainder)
XRUN_MATH_ALIAS(remquo)

extern "C" long double __xrun_fmodl(LongArg x, LongArg y) {
  return long_form(x, y, kTruncated, nullptr);
}
extern "C" long double __xrun_remainderl(LongArg x, LongArg y) {
  return long_form(x, y, kNearestQuotient, nullptr);
}
extern "C" long double __xrun_remquol(LongArg x, LongArg y, int *quo) {
  return long_form(x, y, kNearestQuotient, quo);
}
XRUN_MATH_ALIAS(fmodl)
XRUN_MATH_ALIAS(remainderl)
XRUN_MATH_ALIAS(remquol)
