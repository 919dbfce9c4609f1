// float_digits.cpp - the digit generator.
//
// The value is scaled by a power of ten (two table entries) into [1, 10)
// on the extended format; the digits then come out of the scaled
// significand by exact fixed-point multiplication by 10, for as long as
// the remaining fraction exceeds the tolerance: half a unit in the last
// place of the binary value's own precision, carried along the digits.
// Beyond that every digit is "0". Integers below 2^64 are exact in 64
// bits and are converted by integer division instead, so that each of
// them prints exactly.
#include "format/float_digits.h"

#include <float.h>

namespace xrun::format {
namespace {

// The scaling steps run with every exception masked and round to nearest;
// the caller's environment (control word and flags) comes back after.
class ScalingEnvironment {
 public:
  ScalingEnvironment() {
    __asm__ volatile("fnstenv %0" : "=m"(env_));
    uint16_t cw = (uint16_t)((env_[0] & ~(_MCW_RC | _MCW_EM)) | _RC_NEAR | _MCW_EM);
    __asm__ volatile("fldcw %0" ::"m"(cw));
  }
  ~ScalingEnvironment() { __asm__ volatile("fldenv %0" ::"m"(env_)); }

 private:
  uint32_t env_[7];
};

// Exact digits of an integer below 2^64; returns their number.
int integer_digits(uint64_t v, char *out) {
  char tmp[20];
  int n = 0;
  do {
    tmp[n++] = (char)('0' + (int)(v % 10));
    v /= 10;
  } while (v);
  for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

}  // namespace

bool round_up(char *digits, int last) {
  for (int i = last; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

char *generate_digits(long double value, int count, int *point, DigitMode mode, char *out,
                      bool is_long) {
  const int cap = is_long ? kLongDigitCap : kDoubleDigitCap;
  bool integral = false;
  uint64_t whole = 0;
  if (value > 0 && value < 0x1p64L) {
    whole = (uint64_t)value;
    integral = (long double)whole == value;
  }

  int pos = 0;
  uint64_t frac = 0, tol = 0;  // remaining fraction and tolerance, times 2^64
  bool tol_huge = false;       // the tolerance reached 1: no digit is certain
  int first = 0;
  char exact[20];
  int exact_n = 0;

  if (value == 0) {
    pos = 0;
  } else if (integral) {
    exact_n = integer_digits(whole, exact);
    pos = exact_n;
  } else {
    long double x = value;
    {
      ScalingEnvironment env;
      Extended e = bits_of(value);
      int E = (e.sign_exponent & 0x7FFF) - 16383;
      uint64_t sig = e.significand;
      if ((e.sign_exponent & 0x7FFF) == 0) {  // subnormal: for the estimate only
        Extended s = bits_of(value * 0x1p64L);
        E = (s.sign_exponent & 0x7FFF) - 16383 - 64;
        sig = s.significand;
      }
      long double m = (long double)sig / 0x1p63L;
      long double est = (long double)E * 0.30102999566398120L + 0.1760912590558L +
                        (m - 1.5L) * 0.289529654602168L;
      if (est < 0) est -= 1;
      int k = (int)est;
      if (k < 0) {
        x *= kPow10Fine[(-k) % 64];
        x *= kPow10Coarse[(-k) / 64];
      } else if (k > 0) {
        x /= kPow10Fine[k % 64] * kPow10Coarse[k / 64];
      }
      pos = k + 1;
      while (x < 1) {
        x *= 10;
        --pos;
      }
      while (x >= 10) {
        x /= 10;
        ++pos;
      }
    }
    Extended s = bits_of(x);
    int ex = (s.sign_exponent & 0x7FFF) - 16383;  // 0 .. 3
    first = (int)(s.significand >> (63 - ex));
    frac = s.significand << (ex + 1);
    // Half a unit in the last place of the value's own precision: 2^(ex-53)
    // for a double, 2^(ex-64) for a long double.
    tol = (uint64_t)1 << (is_long ? ex : ex + 11);
  }

  if (mode == DigitMode::AfterPoint) {
    count += pos;
    if (count == 0) {
      bool half = value != 0 && (integral ? exact[0] >= '5' : first >= 5);
      if (half) {
        out[0] = '1';
        out[1] = 0;
        *point = pos + 1;
        return out;
      }
    }
    if (count <= 0) {
      out[0] = 0;
      *point = pos;
      return out;
    }
  }
  if (count > cap) count = cap;
  if (count < 1) count = 1;  // at least the first digit

  int n;  // digits generated (before the zero fill)
  bool carry;
  if (integral) {
    n = exact_n < count ? exact_n : count;
    for (int i = 0; i < n; ++i) out[i] = exact[i];
    for (int i = n; i < count; ++i) out[i] = '0';
    carry = exact_n > count && exact[count] >= '5' && round_up(out, n - 1);
  } else {
    out[0] = (char)('0' + first);
    n = 1;
    while (n < count && !tol_huge && frac > tol) {
      // 10 * frac, exactly: the digit is what rises above 2^64.
      uint64_t lo = (frac & 0xFFFFFFFFu) * 10;
      uint64_t hi = (frac >> 32) * 10 + (lo >> 32);
      out[n++] = (char)('0' + (int)(hi >> 32));
      frac = (hi << 32) | (lo & 0xFFFFFFFFu);
      if (tol > 0xFFFFFFFFFFFFFFFFull / 10) tol_huge = true;
      else tol *= 10;
    }
    for (int i = n; i < count; ++i) out[i] = '0';
    carry = value != 0 && (frac >> 63) && round_up(out, n - 1);
  }
  if (carry) {
    out[0] = '1';  // the carry ran past the first digit: "1" and zeros
    ++pos;
    if (mode == DigitMode::AfterPoint) out[count++] = '0';
  }
  out[count] = 0;
  *point = pos;
  return out;
}

}  // namespace xrun::format
