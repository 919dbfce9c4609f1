// getppid.cpp - getppid: the process's parent as it is now, asked of the
// host each time (a parent that ends hands its children to another).
#include <unistd.h>
#include <xrun_host.h>

extern "C" pid_t getppid(void) {
  HostProcessIds ids;
  if (HostQueryProcessIds(&ids) != HOST_OK) return 0;
  return (pid_t)ids.ppid;
}
