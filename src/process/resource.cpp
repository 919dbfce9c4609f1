// resource.cpp - getrlimit, setrlimit and getrusage: the handle limit and
// the CPU times of the process, by the host's handle limit and process
// times.
#include <errno.h>
#include <sys/resource.h>
#include <xrun_host.h>

#include "core/error.h"

using xrun::core::set_errno;
using xrun::core::set_host_error;

extern "C" int getrlimit(int resource, struct rlimit *limit) {
  if (resource != RLIMIT_NOFILE || !limit) return set_errno(EINVAL), -1;
  unsigned long now = 0, most = 0;
  if (HOSTRC rc = HostQueryMaxFH(&now, &most)) return set_host_error(rc), -1;
  limit->rlim_cur = now;
  limit->rlim_max = most;
  return 0;
}

extern "C" int setrlimit(int resource, const struct rlimit *limit) {
  if (resource != RLIMIT_NOFILE || !limit || limit->rlim_cur > limit->rlim_max)
    return set_errno(EINVAL), -1;
  unsigned long now = 0, most = 0;
  if (HOSTRC rc = HostQueryMaxFH(&now, &most)) return set_host_error(rc), -1;
  if (limit->rlim_max != most) return set_errno(EPERM), -1;
  if (limit->rlim_cur == now) return 0;
  long delta = (long)(limit->rlim_cur - now);
  unsigned long got = 0;
  HOSTRC rc = HostSetRelMaxFH(delta, &got);
  if (rc == 0 && got == limit->rlim_cur) return 0;
  if (rc && rc != HOST_TOO_MANY_OPEN_FILES) return set_host_error(rc), -1;
  return set_errno(EINVAL), -1;  // below the handles open, or above the host's most
}

namespace {

void put_time(struct timeval *tv, unsigned long long us) {
  tv->tv_sec = (time_t)(us / 1000000);
  tv->tv_usec = (suseconds_t)(us % 1000000);
}

}  // namespace

extern "C" int getrusage(int who, struct rusage *usage) {
  if ((who != RUSAGE_SELF && who != RUSAGE_CHILDREN) || !usage) return set_errno(EINVAL), -1;
  HostProcessTimes t;
  if (HOSTRC rc = HostQueryProcessTimes(&t)) return set_host_error(rc), -1;
  __builtin_memset(usage, 0, sizeof *usage);
  bool self = who == RUSAGE_SELF;
  put_time(&usage->ru_utime, self ? t.user : t.children_user);
  put_time(&usage->ru_stime, self ? t.system : t.children_system);
  return 0;
}
