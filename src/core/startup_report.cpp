// startup_report.cpp - the line written when start-up fails.
#include "core/startup_report.h"

#include <xrun_host.h>

namespace xrun::core {

void report_startup_failure() {
  // Replaced by the message-file text once the runtime messages exist.
  static const char text[] = "The runtime library could not be initialised.\r\n";
  unsigned long w;
  HostWrite(2, text, sizeof text - 1, &w);
}

}  // namespace xrun::core
