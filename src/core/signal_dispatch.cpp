// signal_dispatch.cpp - offering a C signal to the calling thread's handler.
#include <xrun.h>
#include <xrun_host.h>

#include "core/signals.h"
#include "core/thread_data.h"

namespace xrun::core {
namespace {

// Acknowledges a console signal when an unwind other than the exit unwind
// passes it: a handler that leaves by longjmp still lets the next signal in.
struct AckRegistration {
  HostRegistration reg;
  unsigned long host_signal;
};

unsigned long acknowledge_on_unwind(HostExceptionReport *r, HostRegistration *reg,
                                    HostContext *, void *) {
  if ((r->flags & HOST_EH_UNWINDING) && !(r->flags & HOST_EH_EXIT_UNWIND))
    HostAckSignal(((AckRegistration *)reg)->host_signal);
  return HOST_XCPT_CONTINUE_SEARCH;
}

unsigned long host_signal_of(int sig) {
  switch (sig) {
    case SIGTERM: return HOST_SIG_KILL;
    case SIGINT: return HOST_SIG_INTR;
    case SIGBREAK: return HOST_SIG_BREAK;
  }
  return 0;
}

}  // namespace

bool signal_dispatch(int sig, int code, bool ack) {
  _sig_handler_t *table = (_sig_handler_t *)thread_data()->signal_table;
  if (!table || table[sig] == SIG_DFL) return false;
  if (table[sig] == SIG_IGN) return true;
  _sig_handler_t handler = table[sig];
  // Used once (it must set itself again), unless sigaction asked it to stay.
  if (!((*(unsigned long *)&table[kSignalKeepSlot] >> sig) & 1)) table[sig] = SIG_DFL;

  HostRegistration guard = {nullptr, &_Exception};
  AckRegistration acker = {{nullptr, &acknowledge_on_unwind}, host_signal_of(sig)};
  bool acking = ack && acker.host_signal && HostCurrentTid() == 1;
  HostSetExceptionHandler(&guard);
  if (acking) HostSetExceptionHandler(&acker.reg);
  // Handlers take (signal, code); the third word is 0. The call goes
  // through a plain pointer: their declared type takes one argument.
  using Callback = unsigned long (*)(unsigned long, unsigned long, unsigned long);
  _callback_opt_sys((unsigned long)sig, (unsigned long)code, 0, (Callback)(void *)handler);
  if (acking) HostUnsetExceptionHandler(&acker.reg);
  HostUnsetExceptionHandler(&guard);
  return true;
}

}  // namespace xrun::core
