// ecvt.cpp - _ecvt, _fcvt and the thread's conversion buffer they share.
#include <errno.h>
#include <stdlib.h>

#include "core/thread_data.h"
#include "format/cvt_buffer.h"
#include "format/float_digits.h"
#include "heap/entry.h"

namespace xrun::format {

char *cvt_buffer() {
  _thread_data *d = core::thread_data();
  if (!d->cvt_buf) {
    d->cvt_buf = (char *)__xrun_malloc(kCvtBufferSize);
    if (!d->cvt_buf) errno = ENOMEM;
  }
  return d->cvt_buf;
}

char *convert_double(uint64_t bits, int count, int *point, int *sign, bool after_point) {
  char *buf = cvt_buffer();
  if (!buf) return nullptr;
  *sign = (int)(bits >> 63);
  *point = 0;
  bits &= ~(1ull << 63);
  if ((bits >> 52) == 0x7FF) {
    const char *word = (bits & 0xFFFFFFFFFFFFFull) ? "NAN" : "INFINITY";
    int i = 0;
    for (; word[i]; ++i) buf[i] = word[i];
    buf[i] = 0;
    return buf;
  }
  double mag;
  __builtin_memcpy(&mag, &bits, 8);
  return generate_digits(mag, count, point,
                         after_point ? DigitMode::AfterPoint : DigitMode::Significant, buf,
                         false);
}

}  // namespace xrun::format

extern "C" char *_ecvt(double value, int count, int *point, int *sign) {
  return xrun::format::convert_double(xrun::format::bits_of_double(&value), count, point, sign,
                                      false);
}
