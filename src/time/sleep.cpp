// sleep.cpp - sleep: a sleep of whole seconds; what a signal left of it.
#include <unistd.h>
#include <xrun_host.h>

extern "C" unsigned sleep(unsigned seconds) {
  HostClockValue want{seconds, 0}, left{0, 0};
  if (HostSleepFor(&want, &left) != HOST_INTERRUPT) return 0;
  return (unsigned)left.seconds + (left.nanoseconds ? 1u : 0u);
}
