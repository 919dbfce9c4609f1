// sysconf.cpp - sysconf: the system values programs size themselves by.
#include <errno.h>
#include <unistd.h>
#include <xrun_host.h>

#include "core/error.h"

extern "C" long sysconf(int name) {
  switch (name) {
    case _SC_PAGESIZE: {
      unsigned long size = 0;
      if (HOSTRC rc = HostQuerySysInfo(HOST_QSV_PAGE_SIZE, HOST_QSV_PAGE_SIZE, &size, sizeof size)) {
        xrun::core::set_host_error(rc);
        return -1;
      }
      return (long)size;
    }
    case _SC_CLK_TCK:
      return 1000;  // clock() and times() count milliseconds
    case _SC_OPEN_MAX: {
      unsigned long max = 0;
      if (HOSTRC rc = HostSetRelMaxFH(0, &max)) {
        xrun::core::set_host_error(rc);
        return -1;
      }
      return (long)max;
    }
    case _SC_NPROCESSORS_CONF:
    case _SC_NPROCESSORS_ONLN: {
      unsigned long n = 1;
      HostQueryProcessors(&n);
      return (long)n;
    }
  }
  xrun::core::set_errno(EINVAL);
  return -1;
}
