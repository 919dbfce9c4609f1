// raise.cpp - raise: sends a signal to the calling thread.
#include <signal.h>
#include <stdlib.h>

#include "core/global.h"
#include "core/signals.h"

using namespace xrun::core;

extern "C" int raise(int sig) {
  if (sig < 1 || sig > kSignalCount) return -1;
  if (signal_dispatch(sig, sig == SIGFPE ? _FPE_EXPLICITGEN : 0, false)) return 0;
  switch (sig) {  // the default actions
    case SIGABRT:
      set_fast_end();
      _terminate(3);
    case SIGUSR1:
    case SIGUSR2:
    case SIGUSR3:
      return 0;
    default:
      _terminate(99);
  }
}
