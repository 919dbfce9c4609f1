// sigaction.cpp - sigaction and the signal-set functions: the POSIX way to
// set a signal's handler, over the calling thread's signal table. Signals
// are never blocked here, so a set only carries bits.
#include <errno.h>
#include <signal.h>

#include "core/signals.h"

using namespace xrun::core;

extern "C" int sigaction(int sig, const struct sigaction *act, struct sigaction *old) {
  if (sig < 1 || sig > kSignalCount || (act && (act->sa_flags & SA_SIGINFO))) {
    errno = EINVAL;
    return -1;
  }
  bool kept = false;
  _sig_handler_t was = signal_handler(sig, &kept);
  if (act) set_signal_handler(sig, act->sa_handler, !(act->sa_flags & SA_RESETHAND));
  if (old) {
    old->sa_handler = was;
    old->sa_mask = 0;
    old->sa_flags = kept ? 0 : SA_RESETHAND;
  }
  return 0;
}

namespace {

// The bit of a signal number a set can hold (1 .. NSIG - 1), or 0.
sigset_t bit_of(int sig) {
  if (sig < 1 || sig >= NSIG) {
    errno = EINVAL;
    return 0;
  }
  return (sigset_t)1 << sig;
}

}  // namespace

extern "C" int sigemptyset(sigset_t *set) {
  *set = 0;
  return 0;
}

extern "C" int sigfillset(sigset_t *set) {
  *set = ~(sigset_t)1;  // every number but 0
  return 0;
}

extern "C" int sigaddset(sigset_t *set, int sig) {
  sigset_t b = bit_of(sig);
  if (!b) return -1;
  *set |= b;
  return 0;
}

extern "C" int sigdelset(sigset_t *set, int sig) {
  sigset_t b = bit_of(sig);
  if (!b) return -1;
  *set &= ~b;
  return 0;
}

extern "C" int sigismember(const sigset_t *set, int sig) {
  sigset_t b = bit_of(sig);
  if (!b) return -1;
  return (*set & b) != 0;
}
