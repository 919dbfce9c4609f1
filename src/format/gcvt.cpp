// gcvt.cpp - _gcvt: a short display form of a double in the caller's buffer.
#include <stdlib.h>

#include "format/cvt_buffer.h"
#include "format/float_digits.h"
#include "format/printf_core.h"

extern "C" char *_gcvt(double value, int n, char *out) {
  out[0] = 0;
  if (n < 0) return out;
  int c = n ? n : 1;
  int point, sign;
  // The value is looked at only as bits: nothing loads it onto the x87,
  // where a signalling NaN would raise the invalid-operation exception.
  uint64_t bits = xrun::format::bits_of_double(&value);
  uint64_t mag = bits & ~(1ull << 63);  // non-negative doubles order as integers
  const char *digits = xrun::format::convert_double(bits, c, &point, &sign, false);
  if (!digits) return out;
  char dp = xrun::format::decimal_point();
  char *o = out;
  if (sign) *o++ = '-';
  if (digits[0] == 'N' || digits[0] == 'I') {  // NAN, INFINITY
    for (const char *s = digits; *s; ++s) *o++ = *s;
    *o = 0;
    return out;
  }
  if (point >= c || mag < 0x3FB999999999999Aull /* 0.1 */) {
    if (mag == 0) {
      *o++ = '0';
      if (n >= 1) *o++ = dp;
      *o = 0;
      return out;
    }
    *o++ = digits[0];
    char *pt = o;
    *o++ = dp;
    for (const char *s = digits + 1; *s; ++s) *o++ = *s;
    while (o > pt + 1 && o[-1] == '0') --o;
    if (o == pt + 1 && c < 2) o = pt;  // the point goes only when it is last and c < 2
    o += xrun::format::exponent_text(o, 'e', point - 1);
    *o = 0;
    return out;
  }
  if (point == 0) {
    *o++ = '0';
    *o++ = dp;
  }
  for (int i = 0; digits[i]; ++i) {
    *o++ = digits[i];
    if (i + 1 == point) *o++ = dp;
  }
  while (o[-1] == '0') --o;  // trailing zeros go; a point left last stays
  *o = 0;
  return out;
}
