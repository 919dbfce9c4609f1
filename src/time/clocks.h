// clocks.h - the host's clocks as struct timespec, for clock_gettime,
// clock_getres, timespec_get and gettimeofday.
#pragma once

#include <time.h>

namespace xrun::time {

// The reading (or, with `resolution`, the step) of `clock` into *ts: 0,
// or -1 with errno EINVAL for a clock the library does not know and
// EOVERFLOW when the seconds do not fit in time_t. A null ts only checks
// the clock.
int read_timespec(clockid_t clock, struct timespec *ts, bool resolution);

}  // namespace xrun::time
