// signals.h - the C signals behind signal, raise and the exception
// dispatcher.
#pragma once

#include <signal.h>

namespace xrun::core {

inline constexpr int kSignalCount = 10;  // numbers 1 .. 10
inline constexpr int kSignalTableWords = 16;

using SignalHandler = void (*)(int, int, int);

// Offers signal `sig` with `code` to the calling thread's handler: false
// when its action is the default one. A handler is used once (the slot
// falls back to SIG_DFL before it runs). With `ack`, a console signal
// taken by the first thread is acknowledged if the handler leaves by a
// jump.
bool signal_dispatch(int sig, int code, bool ack);

}  // namespace xrun::core
