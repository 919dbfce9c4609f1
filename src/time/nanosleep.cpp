// nanosleep.cpp - nanosleep: sleeping for a time given to the nanosecond.
#include <errno.h>
#include <time.h>
#include <xrun_host.h>

#include "core/error.h"

extern "C" int nanosleep(const struct timespec *req, struct timespec *rem) {
  if (!req) {
    xrun::core::set_errno(EFAULT);
    return -1;
  }
  if (req->tv_sec < 0 || req->tv_nsec < 0 || req->tv_nsec > 999999999L) {
    xrun::core::set_errno(EINVAL);
    return -1;
  }
  HostClockValue want{req->tv_sec, (unsigned long)req->tv_nsec}, left{0, 0};
  HOSTRC rc = HostSleepFor(&want, &left);
  if (rc == HOST_OK) return 0;
  if (rc == HOST_INTERRUPT) {
    if (rem) {
      rem->tv_sec = (time_t)left.seconds;
      rem->tv_nsec = (long)left.nanoseconds;
    }
    xrun::core::set_errno(EINTR);
    return -1;
  }
  xrun::core::set_host_error(rc);
  return -1;
}
