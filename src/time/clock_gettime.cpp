// clock_gettime.cpp - clock_gettime: the real-time or the monotonic clock
// to the nanosecond.
#include <errno.h>
#include <time.h>

#include "core/error.h"
#include "time/clocks.h"

extern "C" int clock_gettime(clockid_t clock, struct timespec *ts) {
  if (!ts) {
    xrun::core::set_errno(EFAULT);
    return -1;
  }
  return xrun::time::read_timespec(clock, ts, false);
}
