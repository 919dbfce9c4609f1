// exception_init.cpp - _exception_dllinit and _exception_procinit: the
// math-error handler, the signal focus and the exception report's lock.
#include <math.h>

#include "core/exceptions.h"
#include "core/lock.h"

namespace xrun::core {
_matherr_t g_math_handler = &_matherr;
bool g_signal_focus;
_lock_record g_report_lock;
namespace {
bool g_report_lock_made;
}
}  // namespace xrun::core

using namespace xrun::core;

extern "C" _matherr_t _exception_dllinit(_matherr_t handler) {
  if (handler != &_matherr) g_math_handler = handler;
  if (!g_report_lock_made) {
    HOSTRC rc = lock_create(&g_report_lock, 0, false);
    if (rc != 0) return (_matherr_t)rc;
    g_report_lock_made = true;
  }
  return handler;
}

extern "C" _matherr_t _exception_procinit(_matherr_t handler) {
  if (HostSetSignalFocus(1) == 0) g_signal_focus = true;
  return _exception_dllinit(handler);
}
