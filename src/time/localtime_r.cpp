// localtime_r.cpp - localtime_r: localtime into the caller's record.
#include <time.h>

#include "time/convert.h"

extern "C" struct tm *localtime_r(const time_t *t, struct tm *out) {
  if (!t || !out) return nullptr;
  return xrun::time::to_local(*t, out) ? out : nullptr;
}
