// asctime_r.cpp - asctime_r: asctime's text into the caller's buffer.
#include <time.h>

#include "time/asctime_text.h"

extern "C" char *asctime_r(const struct tm *t, char *buf) {
  if (!t || !buf) return nullptr;
  return xrun::time::asctime_into(t, buf);
}
