// startup_report.h - the report of a failed start-up.
#pragma once

namespace xrun::core {
// Writes the start-up failure message to the message handle.
void report_startup_failure();
}
