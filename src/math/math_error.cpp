// math_error.cpp - the math error routine, which turns an error of a
// mathematical function into the C result (the math-error handler's, or
// the function's default with errno), and the fix-up that brings a
// floating-point exception raised inside such a function to it and
// returns the result to the function's caller.
#include <errno.h>
#include <math.h>
#include <xrun.h>

#include "core/error.h"
#include "core/exceptions.h"
#include "math/math_internal.h"

namespace xrun::math {
namespace {

const char *const kNames[kIdCount] = {
    "log",  "log10", "",     "exp",  "",      "pow",   "asin",  "acos",  "atan",  "atan2", "sin",
    "cos",  "tan",   "",     "sinh", "cosh",  "tanh",  "",      "sqrt",  "erf",   "erfc",  "",
    "gamma", "fabs", "fmod", "ceil", "floor", "frexp", "ldexp", "modf",  "hypot"};

// Argument kinds: 0 one double, 1 two doubles, 2 double and pointer to
// double, 3 double and int, 4 double and pointer to int.
const unsigned char kKinds[kIdCount] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 3, 2, 1};

constexpr unsigned short kAllMasked = 0x033F;

const double kPlusInf = double_of(0x7FF0000000000000ull);
const double kMinusInf = double_of(0xFFF0000000000000ull);
const double kPlusNan = double_of(0x7FF8000000000000ull);
const double kIndefinite = double_of(0xFFF8000000000000ull);  // the x87's own NaN

// The math-error handler in the form _callback_opt_sys calls.
typedef unsigned long (*Callback)(unsigned long, unsigned long, unsigned long);
Callback handler_as_callback() { return (Callback)(void *)core::g_math_handler; }

unsigned short read_cw() {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
void load_cw(unsigned short cw) { __asm__ volatile("fnclex\n\tfldcw %0" ::"m"(cw) : "memory"); }

// y is an odd integer (every double of magnitude 2^53 or more is even).
bool odd_integer(double y) {
  double a = __builtin_fabs(y);
  if (!(a < 9007199254740992.0)) return false;
  long long n = (long long)a;
  return (double)n == a && (n & 1);
}
bool integer(double y) {
  double a = __builtin_fabs(y);
  if (!(a < 9007199254740992.0)) return !is_nan(y);  // huge or infinite: whole
  return (double)(long long)a == a;
}

int exception_type(int id, int code, double x, double y) {
  switch (code) {
    case kGammaDomain: case kPowZero: case kAtan2Zeros: return 1;
    case kTotalLoss: return 5;
    case kHwUnderflow: return 4;
    case kHwOverflow: return 3;
  }
  switch (id) {
    case kLog: case kLog10:
      return x == 0 ? 2 : x < 0 ? 1 : 7;
    case kPow:
      if (x == 0 && y <= 0) return 1;
      return x < 0 && !integer(y) ? 1 : 7;  // a negative base needs a whole exponent
    case kGamma:
      return x < 0 ? 1 : 7;
    case kSin: case kCos: case kTan:
      return is_inf(x) ? 1 : 7;  // no sine of an infinity
    case kAsin: case kAcos: case kAtan2: case kSqrt: case kFmod: case kCeil: case kFloor:
    case kFrexp: case kModf:
      return 1;
  }
  return 7;
}

// The default result of each function, and errno (0: untouched).
double default_result(int id, int code, double x, double y, int *err) {
  // A NaN argument is the result, quieted so that it does not fault again
  // in the caller.
  bool two = kKinds[id] == 1;
  if (is_snan(x)) return *err = EDOM, quiet(x);
  if (two && is_snan(y)) return *err = EDOM, quiet(y);
  if (is_nan(x)) return *err = EDOM, x;
  if (two && is_nan(y)) return *err = EDOM, y;
  switch (id) {
    case kLog: case kLog10:
      if (x == 0) return *err = ERANGE, kMinusInf;
      return *err = EDOM, kIndefinite;
    case kExp:
      *err = ERANGE;
      return x < 0 ? 0.0 : kPlusInf;
    case kPow: {
      bool negative = x < 0 && odd_integer(y);
      if (code == kHwOverflow) return *err = ERANGE, negative ? kMinusInf : kPlusInf;
      if (code == kHwUnderflow) return *err = ERANGE, negative ? -0.0 : 0.0;
      return *err = EDOM, 0.0;
    }
    case kAsin: case kAcos: case kAtan2: case kSqrt: case kFmod:
      return *err = EDOM, 0.0;
    case kSin: case kCos: case kTan:
      *err = is_inf(x) ? EDOM : ERANGE;
      return kPlusNan;
    case kSinh:
      *err = ERANGE;
      return x < 0 ? kMinusInf : kPlusInf;
    case kCosh:
      return *err = ERANGE, kPlusInf;
    case kErfc:
      if (x < 0) return 2.0;
      if (code == kHwUnderflow) *err = ERANGE;
      return 0.0;
    case kGamma:
      if (x < 0) return *err = EDOM, kIndefinite;
      return *err = ERANGE, kPlusInf;
    case kCeil: case kFloor: case kFrexp: case kModf:
      return *err = EDOM, kPlusNan;
    case kLdexp:
      if (code == kHwOverflow) return *err = ERANGE, x < 0 ? kMinusInf : kPlusInf;
      if (code == kHwUnderflow) return *err = ERANGE, x < 0 ? -0.0 : 0.0;
      return *err = EDOM, kPlusNan;
    case kHypot:
      *err = ERANGE;
      return code == kHwOverflow ? kPlusInf : 0.0;
  }
  return *err = EMATHUNEXP, kPlusNan;
}

}  // namespace

long double math_error(int id, int code, unsigned char *frame, unsigned long long *bits) {
  // The routine itself must not fault: a reset unit, every exception masked.
  __asm__ volatile("fninit" ::: "memory");
  load_cw(kAllMasked);
  if (id < 0 || id >= kIdCount) id = 2;  // an unused identifier: "", one double
  double x = *(double *)(frame + kFrameArg1);
  double y = 0.0;
  switch (kKinds[id]) {
    case 1: y = *(double *)(frame + kFrameArg2); break;
    case 2: case 4: y = (double)*(unsigned long *)(frame + kFrameArg2); break;
    case 3: y = (double)*(int *)(frame + kFrameArg2); break;
  }
  _exception record;
  record.type = exception_type(id, code, x, kKinds[id] == 1 ? y : 0.0);
  record.name = kNames[id];
  // The arguments as the caller gave them (a signalling NaN not quieted).
  __builtin_memcpy(&record.arg1, frame + kFrameArg1, sizeof record.arg1);
  if (kKinds[id] == 1) __builtin_memcpy(&record.arg2, frame + kFrameArg2, sizeof record.arg2);
  else record.arg2 = y;
  record.retval = 0.0;

  unsigned short *cw_slot = (unsigned short *)(frame + kFrameCw);
  unsigned short *sw_slot = (unsigned short *)(frame + kFrameSw);
  // The epilogue gives back the caller's flags when the caller's word was
  // not the library's; a caller that had the library's word had none.
  // A function that ran under the caller's word does not run again for an
  // error it has reported.
  if ((*cw_slot & kCwFields) == kLibraryCw) *sw_slot = 0;
  else frame[kFrameMode] |= kModeReported;

  // The handler runs with the caller's control word, and the word it
  // leaves is the one the caller gets back.
  load_cw(*cw_slot);
  int answer = (int)_callback_opt_sys((unsigned long)&record, (unsigned long)code,
                                      (unsigned long)id,
                                      handler_as_callback());
  *cw_slot = read_cw();
  load_cw(kAllMasked);

  double result;
  if (answer != 0) {
    result = record.retval;
  } else {
    int err = 0;
    result = default_result(id, code, x, kKinds[id] == 1 ? y : 0.0, &err);
    if (err) core::set_errno(err);
  }
  // The second result of modf and frexp is always defined.
  if (id == kModf || id == kFrexp) {
    void *p = *(void **)(frame + kFrameArg2);
    if (p && id == kModf) *(double *)p = is_nan(x) ? quiet(x) : x;
    if (p && id == kFrexp) *(int *)p = 0;
  }
  if (bits) __builtin_memcpy(bits, &result, sizeof result);
  load_cw(*cw_slot);
  return result;
}

unsigned long fixup(unsigned id, HostExceptionReport *report, HostContext *c) {
  const unsigned long need = HOST_CONTEXT_FLOATING_POINT | HOST_CONTEXT_CONTROL;
  if ((c->flags & need) != need) return HOST_XCPT_CONTINUE_SEARCH;
  int code;
  switch (report->number) {
    case HOST_XCPT_FLOAT_DIVIDE_BY_ZERO: code = kHwDivide; break;
    case HOST_XCPT_FLOAT_OVERFLOW: code = kHwOverflow; break;
    case HOST_XCPT_FLOAT_UNDERFLOW: code = kHwUnderflow; break;
    default: code = kHwOther; break;
  }
  unsigned char *frame = (unsigned char *)c->ebp;
  bool other_word = (*(unsigned short *)(frame + kFrameCw) & kCwFields) != kLibraryCw;
  // The caller keeps the inexact and denormal flags of the work (harmless:
  // the library's word masks them), not the repaired exception's (errno
  // tells of it), and gets back those the prologue cleared.
  unsigned flags = c->fpu_env[1] & 0x22;
  if (other_word) flags |= *(unsigned short *)(frame + kFrameSw) & 0x3F;
  long double result = math_error((int)id, code, frame, nullptr);

  // The caller's floating-point state: its control word and flags, and an
  // x87 stack that holds the result alone, whatever the function had on it.
  unsigned top = (c->fpu_env[1] >> 11) & 7;
  c->fpu_env[0] = (c->fpu_env[0] & 0xFFFF0000ul) | *(unsigned short *)(frame + kFrameCw);
  c->fpu_env[1] = (c->fpu_env[1] & 0xFFFF0000ul) | (top << 11) | flags;
  c->fpu_env[2] = (c->fpu_env[2] & 0xFFFF0000ul) | (0xFFFFul & ~(3ul << (2 * top)));
  __builtin_memset(c->fpu_regs, 0, sizeof c->fpu_regs);
  __builtin_memcpy(c->fpu_regs, &result, 10);
  // Return from the function: its frame pointer's saved word and return
  // address.
  c->esp = (unsigned long)(frame + 8);
  c->ebp = *(unsigned long *)frame;
  c->eip = *(unsigned long *)(frame + 4);
  return HOST_XCPT_CONTINUE_EXECUTION;
}

}  // namespace xrun::math

// Called by the math functions for an error they find themselves.
extern "C" long double __xrun_math_error(int id, int code, unsigned char *frame) {
  return xrun::math::math_error(id, code, frame, nullptr);
}

// Called by _Lib_excpt for an exception inside a math function's range.
extern "C" unsigned long __xrun_math_fixup(unsigned id, HostExceptionReport *report,
                                           HostContext *context) {
  return xrun::math::fixup(id, report, context);
}

namespace xrun::math {

double bessel_error(int type, const char *name, int errno_value, double x, double y,
                    double fallback) {
  _exception record;
  record.type = type;
  record.name = name;
  record.arg1 = x;
  record.arg2 = y;
  record.retval = 0.0;
  int answer = (int)_callback_opt_sys((unsigned long)&record, 0, 0,
                                      handler_as_callback());
  if (answer != 0) return record.retval;
  core::set_errno(errno_value);
  return fallback;
}

}  // namespace xrun::math
