// asctime.cpp - asctime: the fixed 25-character form of a broken-down time
// and a new-line, in the calling thread's 26-byte buffer (the text itself
// is shared with asctime_r and ctime_r).
//
// Fields outside their ranges never write past the buffer: a weekday or
// month without a name shows "???", and each number keeps its last two
// (the year its last four) digits.
#include <time.h>

#include "core/thread_data.h"
#include "heap/entry.h"
#include "time/asctime_text.h"

namespace xrun::time {
namespace {

constexpr char kNames[] = "Sun Mon Tue Wed Thu Fri Sat Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec ";

char *put_name(char *p, int index, int count, int first) {
  const char *n = index >= 0 && index < count ? kNames + 4 * (first + index) : "??? ";
  for (int i = 0; i < 4; ++i) *p++ = n[i];
  return p;
}

unsigned magnitude(long long v) { return (unsigned)(v < 0 ? -(v % 10000) : v % 10000); }

char *put2(char *p, int v, char lead) {
  unsigned u = magnitude(v) % 100;
  *p++ = u < 10 ? lead : (char)('0' + u / 10);
  *p++ = (char)('0' + u % 10);
  return p;
}

}  // namespace

char *asctime_into(const struct tm *t, char *buf) {
  char *p = buf;
  p = put_name(p, t->tm_wday, 7, 0);
  p = put_name(p, t->tm_mon, 12, 7);
  p = put2(p, t->tm_mday, ' ');
  *p++ = ' ';
  p = put2(p, t->tm_hour, '0');
  *p++ = ':';
  p = put2(p, t->tm_min, '0');
  *p++ = ':';
  p = put2(p, t->tm_sec, '0');
  *p++ = ' ';
  unsigned y = magnitude((long long)t->tm_year + 1900);
  *p++ = (char)('0' + y / 1000);
  *p++ = (char)('0' + y / 100 % 10);
  *p++ = (char)('0' + y / 10 % 10);
  *p++ = (char)('0' + y % 10);
  *p++ = '\n';
  *p = 0;
  return buf;
}

char *asctime_text(const struct tm *t) {
  if (!t) return nullptr;
  _thread_data *d = core::thread_data();
  if (!d->asctime_buf) {
    d->asctime_buf = (char *)__xrun_malloc(kAsctimeSize);
    if (!d->asctime_buf) return nullptr;
  }
  return asctime_into(t, d->asctime_buf);
}

}  // namespace xrun::time

extern "C" char *asctime(const struct tm *t) { return xrun::time::asctime_text(t); }
