// interruptible.cpp - the handler of blocking calls that a signal may
// abandon: it asks the next _critlib_except down the chain, and when that
// one defers the signal, it jumps out of the blocking call, unless the call
// has returned its result already.
#include "core/interruptible.h"

#include <xrun.h>

using xrun::core::InterruptibleRegistration;

extern "C" unsigned long __crt_interruptible(HostExceptionReport *r, HostRegistration *reg,
                                             HostContext *c, void *d) {
  if (r->flags & HOST_EH_UNWINDING) return HOST_XCPT_CONTINUE_SEARCH;
  for (HostRegistration *p = reg->prev; p && p != (HostRegistration *)HOST_END_OF_CHAIN;
       p = p->prev) {
    if (p->handler != &_critlib_except) continue;
    unsigned long answer = _critlib_except(r, p, c, d);
    if (answer == HOST_XCPT_CONTINUE_EXECUTION) {
      // A read that has already taken its bytes is not abandoned: they
      // would be lost. The signal stays deferred until the function out
      // there returns.
      if (HostBlockingCallDone(c)) return answer;
      // Leaving the signal's delivery by a jump: let the next one in.
      if (r->number == HOST_XCPT_SIGNAL && r->nparams) HostAckSignal(r->params[0]);
      longjmp(((InterruptibleRegistration *)reg)->jump, -1);
    }
    return answer;
  }
  return HOST_XCPT_CONTINUE_SEARCH;
}
