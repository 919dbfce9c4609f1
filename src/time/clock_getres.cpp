// clock_getres.cpp - clock_getres: the step of the real-time or the
// monotonic clock (a null record only checks the clock).
#include <time.h>

#include "time/clocks.h"

extern "C" int clock_getres(clockid_t clock, struct timespec *ts) {
  return xrun::time::read_timespec(clock, ts, true);
}
