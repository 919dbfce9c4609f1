// local_time.cpp - the local-time conversion behind gmtime, localtime and
// mktime, with the daylight-saving rule of the current zone, and mktime's
// normalisation.
//
// Days are counted from 1 January 1904 (day 0, a Friday); 1 January 1970
// is day 24107. The leap-year rule is divisibility by 4, exact for every
// date a 32-bit time_t reaches. Sums that can leave 32 bits near the ends
// of time_t (a zone east of universal time, a large shift) are taken in
// 64 bits, so that the failure rules see the true values.
#include <limits.h>
#include <time.h>

#include "time/calendar.h"
#include "time/convert.h"
#include "time/zone.h"

namespace xrun::time {
namespace {

constexpr int32_t kEpochDay = 24107;

// The year of day number a: b years after 1904, whose first day is day
// `first`.
struct Year {
  int32_t b;
  int32_t first;
  bool leap;
};

Year year_of(int32_t a) {
  int32_t b = a >= 0 ? (4 * a) / 1461 : (int32_t)floor_div(4 * (int64_t)a, 1461);
  int32_t first = 365 * b + (b >= 0 ? (b + 3) / 4 : (int32_t)floor_div(b + 3, 4));
  return Year{b, first, floor_mod(b, 4) == 0};
}

// 0 = Sunday.
inline int weekday_of(int32_t a) { return (int)floor_mod((int64_t)a + 5, 7); }

// The day of year of a rule day; false for a month or week no rule has
// (such a zone keeps standard time).
bool rule_day(const Year &y, int32_t month, int32_t week, int32_t day, int64_t *out) {
  if (month < 1 || month > 12 || week < -4 || week > 4) return false;
  int first = days_before_month(month - 1, y.leap);
  if (week == 0) {
    *out = (int64_t)first + day - 1;
  } else if (week > 0) {
    int sunday = first + (7 - weekday_of(y.first + first)) % 7;
    *out = sunday + 7 * (week - 1) + (int64_t)day;
  } else {
    int last = days_before_month(month, y.leap) - 1;
    int sunday = last - weekday_of(y.first + last);
    *out = sunday + 7 * (week + 1) + (int64_t)day;
  }
  return true;
}

// The daylight-saving state (1, 2, 3 or 0) of day of year yday and
// standard seconds s of year y.
int dst_state(const ZoneRecord &z, const Year &y, int yday, int32_t s, bool for_localtime) {
  int64_t a, e;
  if (!rule_day(y, z.start_month, z.start_week, z.start_day, &a) ||
      !rule_day(y, z.end_month, z.end_week, z.end_day, &e))
    return 0;
  int64_t ts = z.start_time, te = z.end_time, h = z.shift;
  if (a <= e ? (a < yday && yday < e) : (yday > a || yday < e)) return 2;
  if (yday == a && s >= ts + h) return 2;
  if (yday == e && s < te - h) return 2;
  if (yday == a && s >= ts && s < ts + h) return 1;
  if (yday == e && s >= te - h && s < te) return for_localtime ? 0 : 3;
  return 0;
}

}  // namespace

struct tm *convert(time_t t, struct tm *out, long zone, bool dst, bool for_localtime) {
  if (t == -1) return nullptr;
  int64_t S = (int64_t)t - zone;
  if (S < 0 || S > UINT32_MAX) return nullptr;
  uint32_t us = (uint32_t)S;
  int32_t a = (int32_t)(us / 86400) + kEpochDay;
  int32_t s = (int32_t)(us % 86400);
  Year y = year_of(a);
  int yday = a - y.first;
  int isdst = 0;
  if (dst) {
    const ZoneRecord &z = g_zone->zone;
    if (!has_daylight(z)) {
      isdst = -1;
    } else {
      isdst = dst_state(z, y, yday, s, for_localtime);
      if (isdst > 0 && (for_localtime || isdst == 1)) {
        int64_t shifted = (int64_t)s + z.shift;
        if (shifted < 0 || shifted >= 86400) {
          // Into another day (the next year's first, after a late hour of
          // 31 December): the date is that day's.
          int64_t days = floor_div(shifted, 86400);
          shifted -= days * 86400;
          a = (int32_t)(a + days);
          y = year_of(a);
          yday = a - y.first;
        }
        s = (int32_t)shifted;
      }
    }
  }
  int mon = yday >> 5;  // never past the true month: no month is over 31 days
  while (mon < 11 && days_before_month(mon + 1, y.leap) <= yday) ++mon;
  out->tm_year = y.b + 4;
  out->tm_yday = yday;
  out->tm_mon = mon;
  out->tm_mday = yday - days_before_month(mon, y.leap) + 1;
  out->tm_wday = weekday_of(a);
  out->tm_hour = s / 3600;
  out->tm_min = s / 60 % 60;
  out->tm_sec = s % 60;
  out->tm_isdst = isdst;
  return out;
}

bool to_local(time_t t, struct tm *out) {
  return convert(t, out, zone_seconds(g_zone->zone), true, true) != nullptr;
}

namespace {

// mktime's steps for a zone `zone` seconds west, with the current zone's
// daylight saving when `dst` is set.
time_t make_time(struct tm *t, long zone, bool dst, int64_t last_year = 137) {
  // 1: the month into 0 to 11, carrying into the year.
  int64_t mon = t->tm_mon, year = t->tm_year;
  if (mon < 0) {
    int64_t m = -mon;
    if (m % 12 == 0) {
      year -= m / 12;
      mon = 0;
    } else {
      year -= m / 12 + 1;
      mon = 12 - m % 12;
    }
  } else if (mon > 11) {
    year += mon / 12;
    mon %= 12;
  }
  if (year < INT_MIN || year > INT_MAX) return -1;  // not even the year can be held
  t->tm_mon = (int)mon;
  t->tm_year = (int)year;
  // 2, 3: the calendar time of the fields as standard time.
  if (year < 70 || year > last_year) return -1;
  int64_t days = 365 * (year - 70) + (year - 69) / 4 +
                 days_before_month((int)mon, year % 4 == 0) + (int64_t)t->tm_mday - 1;
  int64_t result = days * 86400 + (int64_t)t->tm_hour * 3600 + (int64_t)t->tm_min * 60 +
                   t->tm_sec + zone;
  if (result < INT32_MIN || result > INT32_MAX) return -1;
  // 4: every field rewritten from it; the state it finds decides what the
  // fields meant.
  int caller = t->tm_isdst;
  struct tm r;
  if (convert((time_t)result, &r, zone, dst, false)) *t = r;
  // 5
  int32_t shift = g_zone->zone.shift;
  switch (t->tm_isdst) {
    case 2:
      result -= shift;
      break;
    case 3:
      if (caller == 0) {
        t->tm_isdst = 0;
      } else {
        result -= shift;
        if (caller == 4) t->tm_isdst = 2;
      }
      break;
  }
  // 6
  return result >= 0 && result <= INT32_MAX ? (time_t)result : -1;
}

}  // namespace

time_t from_local(struct tm *t) { return make_time(t, zone_seconds(g_zone->zone), true); }

bool to_universal(time_t t, struct tm *out) { return convert(t, out, 0, false, false) != nullptr; }

time_t from_universal(struct tm *t) {
  t->tm_isdst = 0;
  return make_time(t, 0, false);
}

time_t from_universal_full(struct tm *t) {
  t->tm_isdst = 0;
  return make_time(t, 0, false, 138);
}

}  // namespace xrun::time
