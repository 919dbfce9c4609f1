// time.cpp - time: the current universal seconds, from the host's wall
// clock in the zone in force.
//
// The wall clock is the universal clock shifted by the zone, so taking it
// back through mktime (read_clock) gives the universal seconds themselves,
// except at the ends of time_t's range, where the local date may fall
// outside 1970 to 2038 and the conversion fails. Away from the ends the
// universal clock is read at once: the same answer without the two
// conversions.
#include <time.h>
#include <xrun_host.h>

#include "time/convert.h"

namespace {

// Two days in from either end: further than any zone's offset.
constexpr long long kMargin = 2 * 86400;

}  // namespace

extern "C" time_t time(time_t *out) {
  HostClockValue v;
  time_t now;
  if (HostQueryClock(HOST_CLOCK_REALTIME, &v) == 0 && v.seconds >= kMargin &&
      v.seconds <= 0x7FFFFFFFll - kMargin) {
    now = (time_t)v.seconds;
  } else {
    struct tm t;
    now = xrun::time::read_clock(&t, nullptr);
  }
  if (out) *out = now;
  return now;
}
