// process_times.cpp - HostQueryProcessTimes: the CPU time of the process
// and of the children it has waited for, from Linux's resource usage.
#include "host/host.h"

using namespace xrun::host;
using namespace xrun::host::linux;

namespace {

unsigned long long micros(int32_t sec, int32_t usec) {
  return (unsigned long long)(uint32_t)sec * 1000000u + (uint32_t)usec;
}

}  // namespace

extern "C" HOSTRC HostQueryProcessTimes(HostProcessTimes *times) {
  if (!times) return HOST_INVALID_PARAMETER;
  rusage32 self, children;
  if (sys_failed(sys(SYS_getrusage, RUSAGE_SELF, &self)) ||
      sys_failed(sys(SYS_getrusage, RUSAGE_CHILDREN, &children)))
    return HOST_INVALID_PARAMETER;
  times->user = micros(self.utime_sec, self.utime_usec);
  times->system = micros(self.stime_sec, self.stime_usec);
  times->children_user = micros(children.utime_sec, children.utime_usec);
  times->children_system = micros(children.stime_sec, children.stime_usec);
  return HOST_OK;
}
