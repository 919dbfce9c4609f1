// clock.cpp - the clocks: HostGetDateTime, the wall clock of a time zone,
// from the Linux real-time clock (universal time) and the zone's daylight
// rule; HostQueryClock and HostQueryClockResolution, the real-time and
// monotonic clocks as counts; HostSleepFor, a sleep to the nanosecond.
#include <xrun_host.h>

#include "host/calendar.h"
#include "host/host.h"

namespace xrun::host {

using namespace linux;

namespace {

void realtime(int64_t *sec, uint32_t *nsec) { clock_read(CLOCK_REALTIME, sec, nsec); }

// The Linux clock of a host clock; -1 for none.
int linux_clock(unsigned long clock) {
  if (clock == HOST_CLOCK_REALTIME) return CLOCK_REALTIME;
  if (clock == HOST_CLOCK_MONOTONIC) return CLOCK_MONOTONIC;
  return -1;
}

int64_t floor_div(int64_t a, int64_t b) {
  int64_t q = a / b;
  return q * b > a ? q - 1 : q;
}

// The day of year (0 = 1 January) of a rule day in year y; false for a
// month or week the rule cannot have.
bool rule_day(int64_t y, long month, long week, long day, int64_t *out) {
  if (month < 1 || month > 12 || week < -4 || week > 4) return false;
  int64_t jan1 = days_from_civil(y, 1, 1);
  int64_t first = days_from_civil(y, (unsigned)month, 1);
  if (week == 0) {
    *out = first - jan1 + day - 1;
  } else if (week > 0) {
    int64_t sunday = first + (7 - weekday_of_days(first)) % 7;
    *out = sunday - jan1 + 7 * (week - 1) + day;
  } else {
    int64_t last = (month == 12 ? days_from_civil(y + 1, 1, 1)
                                : days_from_civil(y, (unsigned)month + 1, 1)) - 1;
    int64_t sunday = last - weekday_of_days(last);
    *out = sunday - jan1 + 7 * (week + 1) + day;
  }
  return true;
}

// Whether the wall clock shows daylight time at `local` standard seconds.
bool daylight_shown(const HostZoneRule &z, int64_t local) {
  int64_t days = floor_div(local, 86400);
  int64_t s = local - days * 86400;
  int64_t y;
  unsigned m, d;
  civil_from_days(days, &y, &m, &d);
  int64_t yday = days - days_from_civil(y, 1, 1);
  int64_t a, e;
  if (!rule_day(y, z.start_month, z.start_week, z.start_day, &a) ||
      !rule_day(y, z.end_month, z.end_week, z.end_day, &e))
    return false;
  int64_t ts = z.start_time, te = z.end_time, h = z.shift;
  if (a <= e ? (a < yday && yday < e) : (yday > a || yday < e)) return true;
  if (yday == a && s >= ts + h) return true;
  if (yday == e && s < te - h) return true;
  if (yday == a && s >= ts && s < ts + h) return true;  // the start's skipped interval
  return false;
}

}  // namespace
}  // namespace xrun::host

using namespace xrun::host;

extern "C" HOSTRC HostGetDateTime(HostDateTime *dt, const HostZoneRule *zone) {
  if (!dt) return HOST_INVALID_PARAMETER;
  int64_t sec;
  uint32_t nsec;
  realtime(&sec, &nsec);
  int64_t local = sec - (zone ? zone->offset : 0);
  bool dst = zone && zone->daylight && daylight_shown(*zone, local);
  if (dst) local += zone->shift;
  int64_t days = floor_div(local, 86400);
  unsigned s = (unsigned)(local - days * 86400);
  int64_t y;
  unsigned m, d;
  civil_from_days(days, &y, &m, &d);
  dt->hours = (unsigned char)(s / 3600);
  dt->minutes = (unsigned char)(s / 60 % 60);
  dt->seconds = (unsigned char)(s % 60);
  dt->hundredths = (unsigned char)(nsec / 10000000u);
  dt->day = (unsigned char)d;
  dt->month = (unsigned char)m;
  dt->year = (unsigned short)y;
  dt->daylight = dst ? 1 : 0;
  dt->reserved[0] = dt->reserved[1] = dt->reserved[2] = 0;
  return HOST_OK;
}

extern "C" HOSTRC HostQueryClock(unsigned long clock, HostClockValue *value) {
  int c = linux_clock(clock);
  if (c < 0 || !value) return HOST_INVALID_PARAMETER;
  int64_t sec;
  uint32_t nsec;
  clock_read(c, &sec, &nsec);
  value->seconds = sec;
  value->nanoseconds = nsec;
  return HOST_OK;
}

extern "C" HOSTRC HostQueryClockResolution(unsigned long clock, HostClockValue *value) {
  int c = linux_clock(clock);
  if (c < 0 || !value) return HOST_INVALID_PARAMETER;
  timespec64 t{0, 0};
  if (sys(SYS_clock_getres_time64, c, &t) != 0) {
    timespec32 t32{0, 0};
    sys(SYS_clock_getres, c, &t32);
    t.tv_sec = t32.tv_sec;
    t.tv_nsec = t32.tv_nsec;
  }
  value->seconds = t.tv_sec;
  value->nanoseconds = (unsigned long)t.tv_nsec;
  return HOST_OK;
}

extern "C" HOSTRC HostSleepFor(const HostClockValue *time, HostClockValue *left) {
  if (!time || time->seconds < 0 || time->nanoseconds >= 1000000000ul)
    return HOST_INVALID_PARAMETER;
  timespec64 want{time->seconds, (int64_t)time->nanoseconds}, rest{0, 0};
  long r = sys(SYS_clock_nanosleep_time64, CLOCK_MONOTONIC, 0, &want, &rest);
  if (r == -E_NOSYS) {
    // Older kernels: the 32-bit sleep, in pieces for spans beyond its seconds.
    rest = want;
    r = 0;
    while (r == 0 && (rest.tv_sec > 0 || rest.tv_nsec > 0)) {
      int64_t piece = rest.tv_sec > 0x7FFFFFFF ? 0x7FFFFFFF : rest.tv_sec;
      timespec32 w{(int32_t)piece, (int32_t)rest.tv_nsec}, l{0, 0};
      r = sys(SYS_nanosleep, &w, &l);
      if (r == 0) {
        rest.tv_sec -= piece;
        rest.tv_nsec = 0;
      } else {
        rest.tv_sec = rest.tv_sec - piece + l.tv_sec;
        rest.tv_nsec = l.tv_nsec;
      }
    }
  }
  if (r == -E_INTR) {
    if (left) {
      left->seconds = rest.tv_sec;
      left->nanoseconds = (unsigned long)rest.tv_nsec;
    }
    return HOST_INTERRUPT;
  }
  if (left) {
    left->seconds = 0;
    left->nanoseconds = 0;
  }
  return r == 0 ? HOST_OK : HOST_INVALID_PARAMETER;
}
