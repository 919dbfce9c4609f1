// signals.h - the C signals behind signal, raise and the exception
// dispatcher.
#pragma once

#include <signal.h>

namespace xrun::core {

inline constexpr int kSignalCount = 10;  // numbers 1 .. 10
inline constexpr int kSignalTableWords = 16;
// A word of the table beyond the signals' slots: bit s set when signal s's
// handler stays after it runs (sigaction without SA_RESETHAND); signal
// clears it, so that its handlers are used once.
inline constexpr int kSignalKeepSlot = 15;

// Sets the calling thread's handler of sig (1 .. kSignalCount) and whether
// it stays after it runs; the old handler. Makes the table on first need.
_sig_handler_t set_signal_handler(int sig, _sig_handler_t handler, bool keep);
// The calling thread's handler of sig, and whether it stays.
_sig_handler_t signal_handler(int sig, bool *keep);

using SignalHandler = void (*)(int, int, int);

// Offers signal `sig` with `code` to the calling thread's handler: false
// when its action is the default one. A handler is used once (the slot
// falls back to SIG_DFL before it runs). With `ack`, a console signal
// taken by the first thread is acknowledged if the handler leaves by a
// jump.
bool signal_dispatch(int sig, int code, bool ack);

}  // namespace xrun::core
