// gmtime_r.cpp - gmtime_r: gmtime into the caller's record.
#include <time.h>

#include "time/convert.h"

extern "C" struct tm *gmtime_r(const time_t *t, struct tm *out) {
  if (!t || !out) return nullptr;
  return xrun::time::convert(*t, out, 0, false, false);
}
