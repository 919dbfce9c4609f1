// usleep.cpp - usleep: a sleep of microseconds.
#include <errno.h>
#include <unistd.h>
#include <xrun_host.h>

#include "core/error.h"

extern "C" int usleep(useconds_t microseconds) {
  HostClockValue want{microseconds / 1000000u, (microseconds % 1000000u) * 1000ul};
  HOSTRC rc = HostSleepFor(&want, nullptr);
  if (rc == HOST_OK) return 0;
  if (rc == HOST_INTERRUPT) xrun::core::set_errno(EINTR);
  else xrun::core::set_host_error(rc);
  return -1;
}
