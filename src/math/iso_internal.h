// iso_internal.h - what the ISO C functions of <math.h> share (the float
// and long double forms of the classic functions and the C99 additions):
// the bits of the three formats, the control-word scope, the rounding of
// an extended result to float or double, and the error results.
//
// These functions never trap, whatever their arguments: the library runs
// with the invalid, divide-by-zero, overflow and underflow exceptions
// unmasked, so their code classifies the arguments by their bits first,
// never loads a signalling NaN of float or double onto the x87 (the load
// itself would raise the invalid operation), never compares a NaN with <
// or > (the compiler's compare raises it too), never stores a result
// outside the normal range of its format (the store would overflow or
// underflow), and checks every result that could leave the extended range
// before computing it. Errors are reported ISO C's way, through errno
// (math_errhandling is MATH_ERRNO), not through the math-error handler.
#pragma once

#include <math.h>

#include "core/error.h"
#include "math/math_internal.h"

namespace xrun::math {

typedef unsigned long long u64;

// ---- bits -----------------------------------------------------------------

// A float or double result made from its bits: loaded onto the x87 by an
// explicit load, and never held in a variable of its type (the compiler
// copies such variables, constants too, through the x87: a store of a
// subnormal there faults).
inline float float_from(unsigned b) {
  float r;
  __asm__("flds %1" : "=t"(r) : "m"(b));
  return r;
}
inline double double_from(u64 b) {
  double r;
  __asm__("fldl %1" : "=t"(r) : "m"(b));
  return r;
}
// A value already exactly a float or a double, given that type in ST(0).
inline float as_float(long double v) {
  float r;
  __asm__("" : "=t"(r) : "0"(v));
  return r;
}
inline double as_double(long double v) {
  double r;
  __asm__("" : "=t"(r) : "0"(v));
  return r;
}

// Float and double arguments are taken as their bits. The compiler moves
// float and double values through the x87 (it even copies an incoming
// double argument that way, to realign it), and such a move faults for a
// signalling NaN (on the load) or a subnormal (on the store). So each
// public function taking them is an alias of a body __xrun_<name> whose
// parameters are unsigned words of the same size (the same words on the
// stack: unsigned for a float, u64 for a double), and the values are
// loaded onto the x87 only once classified (load_float, load_double).
#define XRUN_MATH_ALIAS(name)                                               \
  _Pragma("GCC diagnostic push")                                            \
  _Pragma("GCC diagnostic ignored \"-Wattribute-alias\"")                   \
  extern "C" __typeof__(name) name __attribute__((alias("__xrun_" #name))); \
  _Pragma("GCC diagnostic pop")

// A double argument as the two words the caller pushed. A body that
// loads its argument onto the x87 takes this in place of a u64 (the same
// words on the stack): the compiler reads a u64 argument into registers
// and stores it again before a load, and a load that meets two narrower
// stores waits for them; this one loads from the caller's own store.
struct DoubleArg {
  unsigned lo, hi;
};
inline u64 arg_bits(const DoubleArg &a) { return (u64)a.hi << 32 | a.lo; }

// A float or double (not a signalling NaN) loaded from its bits, where
// they are.
inline long double load_float(const unsigned &b) {
  long double v;
  __asm__("flds %1" : "=t"(v) : "m"(b));
  return v;
}
inline long double load_double(const DoubleArg &b) {
  long double v;
  __asm__("fldl %1" : "=t"(v) : "m"(b));
  return v;
}

// An extended value: the 64-bit significand (its integer bit explicit) and
// the sign and 15-bit exponent.
struct Ext {
  u64 m;
  unsigned se;
};
inline Ext ext_bits(long double v) {
  Ext e;
  unsigned short se;
  __builtin_memcpy(&e.m, &v, 8);
  __builtin_memcpy(&se, (const char *)&v + 8, 2);
  e.se = se;
  return e;
}
// A long double argument as the words the caller pushed: the 80-bit value
// and its padding, 16 bytes. A body taking this in place of a long double
// (the same words on the stack) reads them where they are; the compiler
// copies a long double argument whose address it needs to a place of its
// own first (to align it), and its loads from there wait for the copy.
struct LongArg {
  unsigned w[4];
};
inline Ext ext_of_arg(const LongArg &a) {
  Ext e;
  e.m = (u64)a.w[1] << 32 | a.w[0];
  e.se = a.w[2] & 0xFFFF;
  return e;
}
inline long double load_long(const LongArg &a) {
  long double v;
  __asm__("fldt %1" : "=t"(v) : "m"(a));
  return v;
}
inline long double ext_of(u64 m, unsigned se) {
  long double v = 0;
  unsigned short s = (unsigned short)se;
  __builtin_memcpy(&v, &m, 8);
  __builtin_memcpy((char *)&v + 8, &s, 2);
  return v;
}

inline constexpr unsigned kFloatSign = 0x80000000u;
inline constexpr unsigned kFloatInf = 0x7F800000u;
inline constexpr unsigned kFloatQuiet = 0x00400000u;
inline constexpr u64 kDoubleSign = 1ull << 63;
inline constexpr u64 kDoubleInf = 0x7FF0000000000000ull;
inline constexpr u64 kDoubleQuiet = 1ull << 51;
inline constexpr u64 kExtInt = 1ull << 63;    // the explicit integer bit
inline constexpr u64 kExtQuiet = 1ull << 62;

// A NaN argument given back: quieted through its bits (a signalling NaN of
// float or double would raise the invalid operation as it is loaded).
inline float quiet_nan(unsigned b) { return float_from(b | kFloatQuiet); }
inline double quiet_nan(u64 b) { return double_from(b | kDoubleQuiet); }
// An unsupported encoding gives the x87's default NaN.
inline long double quiet_nan(const Ext &e) {
  if (!(e.m & kExtInt)) return ext_of(kExtInt | kExtQuiet, 0xFFFF);
  return ext_of(e.m | kExtQuiet, e.se);
}

// The kinds of extended values. The encodings the x87 does not support
// (a non-zero exponent without the integer bit: unnormals, pseudo-NaNs
// and pseudo-infinities), which it rejects as invalid operands, count as
// NaNs; pseudo-denormals (exponent zero, integer bit set) as subnormals.
enum ExtKind { kExtZero, kExtSubnormal, kExtNormal, kExtInfinite, kExtNaN };
inline ExtKind ext_kind(const Ext &e) {
  unsigned ex = e.se & 0x7FFF;
  if (ex == 0) return e.m ? kExtSubnormal : kExtZero;
  if (!(e.m & kExtInt)) return kExtNaN;
  if (ex == 0x7FFF) return (e.m << 1) ? kExtNaN : kExtInfinite;
  return kExtNormal;
}
inline bool ext_nan(const Ext &e) { return ext_kind(e) == kExtNaN; }
inline bool ext_inf(const Ext &e) { return ext_kind(e) == kExtInfinite; }
// A normal extended value (the usual case, tested at once).
inline bool ext_normal(const Ext &e) {
  return (e.se & 0x7FFF) - 1u < 0x7FFEu && (long long)e.m < 0;
}

// The extended value of a float or a double, by its bits (exact: a
// subnormal becomes a normal extended value).
inline Ext widen(unsigned b) {
  Ext e;
  unsigned mag = b & ~kFloatSign, sign = b & kFloatSign ? 0x8000 : 0;
  if (mag >= kFloatInf) {
    e.m = kExtInt | (u64)(mag & 0x7FFFFF) << 40;
    e.se = sign | 0x7FFF;
  } else if (mag == 0) {
    e.m = 0;
    e.se = sign;
  } else {
    int ex = (int)(mag >> 23);
    u64 sig = mag & 0x7FFFFF;
    if (ex == 0) {
      int lead = __builtin_clzll(sig) - 40;
      sig <<= lead;
      ex = 1 - lead;
    } else {
      sig |= 0x800000;
    }
    e.m = sig << 40;
    e.se = sign | (unsigned)(ex - 127 + 16383);
  }
  return e;
}
inline Ext widen(u64 b) {
  Ext e;
  u64 mag = b & ~kDoubleSign;
  unsigned sign = b & kDoubleSign ? 0x8000 : 0;
  if (mag >= kDoubleInf) {
    e.m = kExtInt | (mag & 0xFFFFFFFFFFFFFull) << 11;
    e.se = sign | 0x7FFF;
  } else if (mag == 0) {
    e.m = 0;
    e.se = sign;
  } else {
    int ex = (int)(mag >> 52);
    u64 sig = mag & 0xFFFFFFFFFFFFFull;
    if (ex == 0) {
      int lead = __builtin_clzll(sig) - 11;
      sig <<= lead;
      ex = 1 - lead;
    } else {
      sig |= 1ull << 52;
    }
    e.m = sig << 11;
    e.se = sign | (unsigned)(ex - 1023 + 16383);
  }
  return e;
}

// ---- the caller's control word ------------------------------------------

// The functions compute with the library's control word (64-bit precision,
// rounding to nearest), whatever the caller set, so that their results do
// not depend on it; the caller gets back its word and its exception flags.
// When the caller's word is the library's (the usual case) nothing is
// loaded; nor when it is the library's with every exception masked: the
// work raises no exception the library's word would trap (these functions
// have no fix-up), so it computes the same under either, and loading a
// word with other masks costs more than most functions. Otherwise the
// shared entry and exit of the mathematical functions (x87_common.S) do
// the work, with the same save area as their frames.
class FpuScope {
 public:
  FpuScope() {
    // "memory": nothing that reads the arguments moves above the check.
    __asm__ volatile("fnstcw %0" : "=m"(save_.cw) : : "memory");
    unsigned fields = save_.cw & kCwFields;
    home_ = kLibCw;
    if (fields == (kLibraryCw | 0x3F)) {
      home_ = save_.cw;
      other_ = false;
    } else {
      other_ = fields != kLibraryCw;
    }
    if (__builtin_expect(other_, 0))
      __asm__ volatile("call __xrun_math_enter_other" : : "d"(&save_) : "cc", "memory");
  }
  FpuScope(const FpuScope &) = delete;

  // The caller's rounding direction (0 nearest, 1 down, 2 up, 3 toward 0).
  unsigned rounding() const { return (save_.cw >> 10) & 3; }

  // From here on every exception is masked (for the rare arguments whose
  // work could raise one); leave() clears what the work raised and the
  // caller's word unmasks.
  void mask_all() {
    if (!other_) {
      save_.sw = 0;
      save_.mode = 0;
    }
    other_ = true;
    __asm__ volatile("fldcw %0" : : "m"(precision_ ? kMaskedDoubleCw : kMaskedCw) : "memory");
  }

  // From here on the precision is 53 bits (an operation then rounds once,
  // to double; loading a word that differs only there costs little).
  void double_precision() {
    precision_ = true;
    unsigned short cw = (unsigned short)(home_ & ~0x0100u);
    __asm__ volatile("fldcw %0" : : "m"(cw) : "memory");
  }

  // Gives the caller its control word back, with the result in ST(0).
  template <class T>
  T leave(T r) {
    if (__builtin_expect(other_, 0))
      __asm__ volatile("call __xrun_math_restore_other"
                       : "+t"(r)
                       : "d"(&save_)
                       : "eax", "ecx", "cc", "memory");
    else if (precision_)
      __asm__ volatile("fldcw %1" : "+t"(r) : "m"(home_) : "memory");
    return r;
  }

 private:
  // The layout of the shared save area (x87_common.S).
  struct {
    unsigned short sw;
    unsigned char mode, spare1;
    unsigned short cw, spare2;
  } save_;
  unsigned short home_;  // the word the work runs under when nothing is loaded
  bool other_;
  bool precision_ = false;
  static constexpr unsigned short kLibCw = kLibraryCw;
  static constexpr unsigned short kMaskedCw = kLibraryCw | 0x3F;
  static constexpr unsigned short kMaskedDoubleCw = (kLibraryCw & ~0x0100u) | 0x3F;
};

// ---- rounding -------------------------------------------------------------

// v rounded to float or double by a store, for a v known to round into the
// normal range (or to zero, or to be an infinity or a quiet NaN).
inline float to_float(long double v) {
  float f;
  __asm__("fsts %0" : "=m"(f) : "t"(v));
  return f;
}
inline double to_double(long double v) {
  double d;
  __asm__("fstl %0" : "=m"(d) : "t"(v));
  return d;
}

// The smallest magnitudes that round to infinity, and the smallest normal
// numbers, of float and double.
inline constexpr long double kFloatOverflow = 0x1.ffffffp127L;
inline constexpr long double kFloatMin = 0x1p-126L;
inline constexpr long double kDoubleOverflow = 0x1.fffffffffffff8p1023L;
inline constexpr long double kDoubleMin = 0x1p-1022L;

// v beyond the float or double range either way: the ISO C
// result with errno (ERANGE for an overflow, and for an underflow whose
// rounding loses bits, zero included; none for an infinite v, an exact
// result).
float float_out_of_range(long double v);
double double_out_of_range(long double v);

// An extended result rounded to float or double, with the errors; a
// quiet NaN passes (the comparisons are the quiet ones: a NaN would make
// the usual ones raise the invalid operation).
inline float finish_float(long double v) {
  long double a = __builtin_fabsl(v);
  if (__builtin_expect(__builtin_isgreaterequal(a, kFloatOverflow) ||
                           (__builtin_isless(a, kFloatMin) && a != 0),
                       0))
    return float_out_of_range(v);
  return to_float(v);
}
inline double finish_double(long double v) {
  long double a = __builtin_fabsl(v);
  if (__builtin_expect(__builtin_isgreaterequal(a, kDoubleOverflow) ||
                           (__builtin_isless(a, kDoubleMin) && a != 0),
                       0))
    return double_out_of_range(v);
  return to_double(v);
}

// A float or double value held in extended precision (exactly), stored
// through a pointer by its bits: a store through the x87 would fault for
// a subnormal.
void store_float(long double v, float *p);
void store_double(long double v, double *p);

// ---- errors -----------------------------------------------------------------

// A domain error: errno EDOM, a quiet NaN.
float domain_error_float();
double domain_error_double();
long double domain_error_long();
// A pole error or an overflow: errno ERANGE, infinity of the sign asked.
long double range_error_inf(bool negative);
// An underflow to zero: errno ERANGE, zero of the sign asked.
long double range_error_zero(bool negative);

// An extended result, its significand or its exponent out of the extended
// range, rounded as the x87 does with every exception masked (denormal or
// zero, or infinity), with errno ERANGE when inexact or infinite. `scale`
// is applied to v by fscale first.
long double ext_scaled(long double v, int scale);

}  // namespace xrun::math
