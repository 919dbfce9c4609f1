// float_digits.h - the digit generator: the leading decimal digits of a
// binary floating-point value and the position of its decimal point,
// computed on the processor's 80-bit extended format.
#pragma once

#include <stdint.h>

namespace xrun::format {

extern const long double kPow10Fine[64];    // 10^0 .. 10^63
extern const long double kPow10Coarse[78];  // 10^(64j), j = 0 .. 77

inline constexpr int kDoubleDigitCap = 342;
inline constexpr int kLongDigitCap = 4969;

enum class DigitMode { Significant = 0, AfterPoint = 1 };

// Fills `out` with a NUL-terminated string of decimal digits of the finite,
// non-negative `value`: `count` significant digits (Significant) or digits
// after the decimal point (AfterPoint); `*point` receives the position:
// value = 0.d1d2d3... x 10^point. Digits go only as far as the binary
// value's precision reaches (53 bits, or 64 with `is_long`); the rest are
// "0". The digit string is rounded half up. `out` needs room for the cap
// plus a carry digit plus the terminator.
char *generate_digits(long double value, int count, int *point, DigitMode mode, char *out,
                      bool is_long);

// Adds one to the decimal digit at `last` and carries to the left; true
// when the carry ran past the first digit (all of them are "0" then).
bool round_up(char *digits, int last);

// Writes an exponent: the letter, its sign, and at least two digits (no
// terminator); returns the length (at most 7).
int exponent_text(char *out, char letter, int e);

// The 80-bit representation of a long double.
struct Extended {
  uint64_t significand;
  uint16_t sign_exponent;
};

inline Extended bits_of(long double v) {
  Extended e;
  __builtin_memcpy(&e.significand, &v, 8);
  __builtin_memcpy(&e.sign_exponent, (const char *)&v + 8, 2);
  return e;
}

// The bits of a double, read as memory: a double that went through the
// x87 (a load) would raise the invalid-operation exception for a
// signalling NaN.
inline uint64_t bits_of_double(const double *v) {
  uint32_t lo, hi;  // two words: an 8-byte copy may be made with fldl/fstpl
  __builtin_memcpy(&lo, v, 4);
  __builtin_memcpy(&hi, (const char *)v + 4, 4);
  return (uint64_t)hi << 32 | lo;
}

// The long double of a double's bits, widened with integer operations for
// the same reason; an 80-bit value is loaded without that check.
inline long double widen_double(uint64_t b) {
  uint16_t sign = (uint16_t)((b >> 48) & 0x8000);
  uint32_t exp = (uint32_t)(b >> 52) & 0x7FF;
  uint64_t frac = b & 0xFFFFFFFFFFFFFull;
  Extended e{0, sign};
  if (exp == 0x7FF) {  // infinity or NaN
    e.significand = (1ull << 63) | (frac << 11);
    e.sign_exponent |= 0x7FFF;
  } else if (exp != 0) {
    e.significand = (1ull << 63) | (frac << 11);
    e.sign_exponent |= (uint16_t)(exp + 15360);  // 16383 - 1023
  } else if (frac != 0) {  // subnormal: normalised, as the extended format can
    int lz = __builtin_clzll(frac);
    e.significand = frac << lz;
    e.sign_exponent |= (uint16_t)(15372 - lz);
  }
  long double v = 0;
  __builtin_memcpy(&v, &e.significand, 8);
  __builtin_memcpy((char *)&v + 8, &e.sign_exponent, 2);
  return v;
}

}  // namespace xrun::format
