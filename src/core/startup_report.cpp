// startup_report.cpp - the message written when start-up fails.
#include "core/startup_report.h"

#include <xrun.h>

namespace xrun::core {

void report_startup_failure() { _PrintErrMsg(100, nullptr, 0); }

}  // namespace xrun::core
