// critlib_except.cpp - _critlib_except: library functions register it for
// their duration, so that an asynchronous signal (a console signal or an
// asynchronous termination) that arrives while they hold a lock is
// deferred until they return: it is noted in the thread's pending bits,
// the function's return address is redirected to the deferral routine, and
// execution goes on inside the function as if nothing had happened.
#include "core/exceptions.h"
#include "core/global.h"
#include "core/thread_data.h"

extern "C" void __crt_deferral();

using namespace xrun::core;

extern "C" unsigned long _critlib_except(HostExceptionReport *r, HostRegistration *reg,
                                         HostContext *, void *) {
  if (r->flags & (HOST_EH_NONCONTINUABLE | HOST_EH_UNWINDING)) return HOST_XCPT_CONTINUE_SEARCH;
  if (g_global.flags & _CRT_FLAG_TERMINATED) return HOST_XCPT_CONTINUE_SEARCH;
  unsigned long bit;
  if (r->number == HOST_XCPT_ASYNC_PROCESS_TERMINATE) {
    bit = kPendingTermination;
  } else if (r->number == HOST_XCPT_SIGNAL) {
    unsigned long which = r->nparams ? r->params[0] : HOST_SIG_KILL;
    bit = which == HOST_SIG_INTR ? kPendingInterrupt
          : which == HOST_SIG_BREAK ? kPendingBreak : kPendingKill;
  } else {
    return HOST_XCPT_CONTINUE_SEARCH;
  }
  _thread_data *d = thread_data();
  if (d->pending_signals == 0) {
    // The registration is followed by the function's saved frame pointer
    // and its return address.
    void **ret = (void **)((char *)reg + 12);
    d->saved_return = *ret;
    *ret = (void *)&__crt_deferral;
  }
  d->pending_signals |= bit;
  return HOST_XCPT_CONTINUE_EXECUTION;
}

// The deferral routine's work, once the guarded function has returned:
// raise each recorded signal again, now outside the library's locks, and
// give back the address the function was to return to.
extern "C" void *__crt_raise_pending() {
  _thread_data *d = thread_data();
  unsigned long bits = d->pending_signals;
  d->pending_signals = 0;
  void *ret = d->saved_return;
  if (bits & kPendingTermination) {
    HostExceptionReport r{HOST_XCPT_ASYNC_PROCESS_TERMINATE, 0, nullptr, nullptr, 0, {}};
    HostRaiseException(&r);
  }
  static const struct {
    unsigned long bit, host_signal;
  } kOrder[] = {{kPendingInterrupt, HOST_SIG_INTR},
                {kPendingBreak, HOST_SIG_BREAK},
                {kPendingKill, HOST_SIG_KILL}};
  for (const auto &o : kOrder) {
    if (!(bits & o.bit)) continue;
    HostExceptionReport r{HOST_XCPT_SIGNAL, 0, nullptr, nullptr, 4, {o.host_signal, 0, 0, 0}};
    HostRaiseException(&r);
  }
  return ret;
}
