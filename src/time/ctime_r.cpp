// ctime_r.cpp - ctime_r: ctime's text into the caller's buffer, through a
// broken-down time of its own (the thread's buffers are left alone).
#include <time.h>

#include "time/asctime_text.h"
#include "time/convert.h"

extern "C" char *ctime_r(const time_t *t, char *buf) {
  if (!t || !buf) return nullptr;
  struct tm local;
  if (!xrun::time::to_local(*t, &local)) return nullptr;
  return xrun::time::asctime_into(&local, buf);
}
