// timespec_get.cpp - timespec_get (C11): universal time to the nanosecond.
#include <time.h>

#include "time/clocks.h"

extern "C" int timespec_get(struct timespec *ts, int base) {
  if (!ts || base != TIME_UTC) return 0;
  return xrun::time::read_timespec(CLOCK_REALTIME, ts, false) == 0 ? base : 0;
}
