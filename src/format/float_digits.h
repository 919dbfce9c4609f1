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

}  // namespace xrun::format
