// exceptions.h - the library's exception handling: the dispatcher, the
// exception report, the code-range table and the deferral of signals while
// library functions hold locks.
#pragma once

#include <xrun.h>
#include <xrun_host.h>

namespace xrun::core {

// The math-error handler (the library's _matherr unless the program gave
// its own), the signal focus and the lock of the exception report.
extern _matherr_t g_math_handler;
extern bool g_signal_focus;
extern _lock_record g_report_lock;

// Prints the report of an exception that ends the program, at most once
// per exception and per thread; sets fast end.
void exception_report(HostExceptionReport *report, HostContext *context);

// The code-range entry that holds addr, or null.
const _code_range *code_range_of(const void *addr);
inline bool in_library(const void *addr) {
  const _code_range *r = code_range_of(addr);
  return r && (r->flags & 0x8000);
}

// Pending-signal bits of the thread data block.
inline constexpr unsigned long kPendingBreak = 0x02;
inline constexpr unsigned long kPendingInterrupt = 0x04;
inline constexpr unsigned long kPendingKill = 0x08;
inline constexpr unsigned long kPendingTermination = 0x10;

// The tags of a user exception-handler node.
inline constexpr unsigned long kHandlerTag = 0x12345678;
struct HandlerNode {
  unsigned long tag;
  _eh_handler_t handler;
  HandlerNode *next;
  unsigned long tag2;
};
extern HandlerNode *volatile g_handler_list;

}  // namespace xrun::core
