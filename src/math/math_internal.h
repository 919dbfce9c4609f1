// math_internal.h - what the mathematical functions share inside the
// library: the function identifiers and error codes, the frame that every
// function keeps (src/math/x87_frame.inc) and the error routines.
#pragma once

#include <math.h>
#include <xrun_host.h>

namespace xrun::math {

// Function identifiers: the index of a function's code range, and what the
// error record names.
enum Id {
  kLog = 0, kLog10 = 1, kExp = 3, kPow = 5, kAsin = 6, kAcos = 7, kAtan = 8, kAtan2 = 9,
  kSin = 10, kCos = 11, kTan = 12, kSinh = 14, kCosh = 15, kTanh = 16, kSqrt = 18, kErf = 19,
  kErfc = 20, kGamma = 22, kFabs = 23, kFmod = 24, kCeil = 25, kFloor = 26, kFrexp = 27,
  kLdexp = 28, kModf = 29, kHypot = 30, kIdCount = 31
};

// Error codes of the math error routine.
enum Code {
  kGammaDomain = 2005, kPowZero = 2006, kAtan2Zeros = 2014, kTotalLoss = 2017,
  kHwUnderflow = 3001, kHwOverflow = 3002, kHwDivide = 3004, kHwOther = 3006
};

// The frame of a mathematical function, relative to its frame pointer.
inline constexpr int kFrameCw = -4;   // the caller's control word
inline constexpr int kFrameSw = -8;   // the caller's status word (other word only)
inline constexpr int kFrameMode = -6; // then the mode byte (x87_common.S)
inline constexpr unsigned char kModeReported = 4;  // an error went to the error routine
inline constexpr int kFrameArg1 = 8;
inline constexpr int kFrameArg2 = 16;
inline constexpr unsigned kLibraryCw = 0x0322;
inline constexpr unsigned kCwFields = 0x1F3F;

// Bits of a double.
inline unsigned long long bits_of(double d) {
  unsigned long long b;
  __builtin_memcpy(&b, &d, sizeof b);
  return b;
}
inline double double_of(unsigned long long b) {
  double d;
  __builtin_memcpy(&d, &b, sizeof d);
  return d;
}
inline bool is_nan(double d) { return (bits_of(d) << 1) > (0x7FFull << 53); }
inline bool is_snan(double d) { return is_nan(d) && !(bits_of(d) & (1ull << 51)); }
inline bool is_inf(double d) { return (bits_of(d) << 1) == (0x7FFull << 53); }
inline double quiet(double d) { return double_of(bits_of(d) | (1ull << 51)); }

// The math error routine: fills the error record, calls the math-error
// handler with the caller's control word, and gives the handler's result
// or the function's default result (setting errno).
// `frame` is the function's frame pointer; the control-word slot there is
// updated with the word the handler left. With `bits`, the result's bits
// are stored there too (C++ callers must not store a subnormal double
// through the x87 under the library's control word).
long double math_error(int id, int code, unsigned char *frame, unsigned long long *bits);

// The fix-up for a floating-point exception raised inside a mathematical
// function: -1 when the context now returns the error result to the
// function's caller, 0 when it cannot be repaired.
unsigned long fixup(unsigned id, HostExceptionReport *report, HostContext *context);

// The Bessel error routine: the handler's result, or `fallback` with errno.
double bessel_error(int type, const char *name, int errno_value, double x, double y,
                    double fallback);

}  // namespace xrun::math
