// times.cpp - times: the CPU time of the process and of the children it
// has waited for, in milliseconds, by the host's process times.
#include <sys/times.h>
#include <xrun_host.h>

#include "core/error.h"
#include "time/convert.h"

namespace {

// Microseconds to clock_t's milliseconds; a figure beyond its range (24
// days of CPU time) stays at the largest.
clock_t millis(unsigned long long us) {
  unsigned long long ms = us / 1000;
  return ms > 0x7FFFFFFFull ? (clock_t)0x7FFFFFFF : (clock_t)ms;
}

}  // namespace

extern "C" clock_t times(struct tms *buf) {
  // As on Linux, a null record asks for the elapsed count alone.
  if (!buf) return xrun::time::since_start();
  HostProcessTimes t;
  if (HOSTRC rc = HostQueryProcessTimes(&t)) {
    xrun::core::set_host_error(rc);
    return (clock_t)-1;
  }
  buf->tms_utime = millis(t.user);
  buf->tms_stime = millis(t.system);
  buf->tms_cutime = millis(t.children_user);
  buf->tms_cstime = millis(t.children_system);
  return xrun::time::since_start();
}
