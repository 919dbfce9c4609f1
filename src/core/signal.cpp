// signal.cpp - signal: sets the calling thread's handler of a signal.
#include <errno.h>
#include <malloc.h>
#include <signal.h>

#include "core/internal_err.h"
#include "core/signals.h"
#include "core/thread_data.h"

using namespace xrun::core;

namespace xrun::core {

_sig_handler_t set_signal_handler(int sig, _sig_handler_t handler, bool keep) {
  _thread_data *d = thread_data();
  _sig_handler_t *table = (_sig_handler_t *)d->signal_table;
  if (!table) {
    if (handler == SIG_DFL) return SIG_DFL;  // no table: every action is the default
    table = (_sig_handler_t *)malloc(kSignalTableWords * sizeof(void *));
    if (!table) _internal_err("signal", 141);
    for (int i = 0; i < kSignalTableWords; ++i) table[i] = SIG_DFL;
    d->signal_table = table;
  }
  unsigned long *keep_bits = (unsigned long *)&table[kSignalKeepSlot];
  *keep_bits = keep ? (*keep_bits | (1ul << sig)) : (*keep_bits & ~(1ul << sig));
  _sig_handler_t old = table[sig];
  table[sig] = handler;
  return old;
}

_sig_handler_t signal_handler(int sig, bool *keep) {
  _sig_handler_t *table = (_sig_handler_t *)thread_data()->signal_table;
  *keep = table && ((*(unsigned long *)&table[kSignalKeepSlot] >> sig) & 1);
  return table ? table[sig] : SIG_DFL;
}

}  // namespace xrun::core

extern "C" _sig_handler_t signal(int sig, _sig_handler_t handler) {
  if (sig < 1 || sig > kSignalCount) {
    errno = EINVAL;
    return SIG_ERR;
  }
  return set_signal_handler(sig, handler, false);
}
