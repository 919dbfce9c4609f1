// clock.cpp - clock: milliseconds since library start-up, by the host's
// millisecond counter (system item 14) and the value start-up recorded.
#include <time.h>
#include <xrun_host.h>

#include "core/global.h"
#include "time/convert.h"

namespace xrun::time {

clock_t since_start() {
  unsigned long items[2] = {0, 0};
  HostQuerySysInfo(HOST_QSV_MS_COUNT, HOST_QSV_TIME_LOW, items, sizeof items);
  // Unsigned, so that the counter's wrap after 49 days does not matter.
  return (clock_t)(items[0] - core::g_global.start_ms);
}

}  // namespace xrun::time

extern "C" clock_t clock(void) { return xrun::time::since_start(); }
