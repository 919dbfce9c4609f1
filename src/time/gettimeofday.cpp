// gettimeofday.cpp - gettimeofday: universal time to the microsecond, and
// the standard offset and daylight saving of the zone in force.
#include <sys/time.h>

#include "time/clocks.h"
#include "time/zone.h"

extern "C" int gettimeofday(struct timeval *tv, void *tz) {
  if (tv) {
    struct timespec ts;
    if (xrun::time::read_timespec(CLOCK_REALTIME, &ts, false) != 0) return -1;
    tv->tv_sec = ts.tv_sec;
    tv->tv_usec = ts.tv_nsec / 1000;
  }
  if (tz) {
    const xrun::time::ZoneRecord &z = xrun::time::g_zone->zone;
    struct timezone *out = (struct timezone *)tz;
    out->tz_minuteswest = (int)(xrun::time::zone_seconds(z) / 60);
    out->tz_dsttime = xrun::time::has_daylight(z) ? 1 : 0;
  }
  return 0;
}
