// fcvt.cpp - _fcvt: the digits of a double up to a number of places after
// the decimal point, in the thread's conversion buffer.
#include <stdlib.h>

#include "format/cvt_buffer.h"
#include "format/float_digits.h"

extern "C" char *_fcvt(double value, int count, int *point, int *sign) {
  return xrun::format::convert_double(xrun::format::bits_of_double(&value), count, point, sign,
                                      true);
}
