// read_timespec.cpp - the host's real-time and monotonic clocks as struct
// timespec (the step shared by clock_gettime, clock_getres, timespec_get
// and gettimeofday).
#include <errno.h>
#include <xrun_host.h>

#include "core/error.h"
#include "time/clocks.h"

namespace xrun::time {

int read_timespec(clockid_t clock, struct timespec *ts, bool resolution) {
  unsigned long host;
  if (clock == CLOCK_REALTIME) host = HOST_CLOCK_REALTIME;
  else if (clock == CLOCK_MONOTONIC) host = HOST_CLOCK_MONOTONIC;
  else {
    core::set_errno(EINVAL);
    return -1;
  }
  if (!ts) return 0;
  HostClockValue v{0, 0};
  HOSTRC rc = resolution ? HostQueryClockResolution(host, &v) : HostQueryClock(host, &v);
  if (rc != HOST_OK) {
    core::set_host_error(rc);
    return -1;
  }
  // time_t is 32 bits: past January 2038 the seconds no longer fit.
  if (v.seconds > 0x7FFFFFFFll || v.seconds < -0x7FFFFFFFll - 1) {
    core::set_errno(EOVERFLOW);
    return -1;
  }
  ts->tv_sec = (time_t)v.seconds;
  ts->tv_nsec = (long)v.nanoseconds;
  return 0;
}

}  // namespace xrun::time
