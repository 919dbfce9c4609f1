// convert.h - conversions between universal seconds and broken-down time,
// for the time functions and for the rest of the library (file times are
// universal seconds shown in the zone in force).
#pragma once

#include <time.h>

namespace xrun::time {

// The local-time conversion: `t` shown `zone_seconds` west of universal
// time, with the current zone's daylight saving when `dst` is set (as
// localtime shows it when `for_localtime` is set, as mktime judges it
// otherwise). Null for (time_t)-1 and for a time before 1970 in the
// zone's standard time; *out is then unchanged.
struct tm *convert(time_t t, struct tm *out, long zone_seconds, bool dst, bool for_localtime);

// Universal seconds to local broken-down time in the zone in force, as
// localtime gives it; false (and *out unchanged) where localtime gives
// null.
bool to_local(time_t t, struct tm *out);

// Local broken-down time in the zone in force to universal seconds, as
// mktime does it: *t is normalised in place; -1 for a year outside 1970
// to 2037 or a time that cannot be held. On the day daylight saving
// ends, tm_isdst 0 takes the hour the clock passes twice as standard time
// and any other value as daylight time.
time_t from_local(struct tm *t);

// The same two for universal time itself (no zone, no daylight saving):
// as gmtime shows it, and its inverse with the same normalisation and
// limits (tm_isdst is set to 0).
bool to_universal(time_t t, struct tm *out);
time_t from_universal(struct tm *t);
// from_universal over every time to_universal gives: the days of 2038
// whose seconds time_t holds come back too (timegm).
time_t from_universal_full(struct tm *t);

// Milliseconds since the library started (clock, and times' result).
clock_t since_start();

// The calling thread's broken-down-time buffer (gmtime, localtime), made
// on first use; null when there is no memory for it.
struct tm *thread_tm();

// The host's wall clock in the zone in force, read into *t (tm_isdst 4
// while the host shows daylight time, else 0) and converted as time()
// does: the universal seconds, or -1. `hundredths` may be null.
time_t read_clock(struct tm *t, unsigned *hundredths);

}  // namespace xrun::time
