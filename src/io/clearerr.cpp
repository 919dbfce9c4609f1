// clearerr.cpp - clearerr: clears a stream's end-of-file and error
// indicators.
#include "core/internal_err.h"
#include "io/stream.h"

using namespace xrun::io;

extern "C" void __xrun_clearerr(FILE *f) {
  if (!f) return;
  if (!stream_open(f)) {
    refuse_closed();
    return;
  }
  if (!caller_holds(f)) xrun::core::lock_take_or_end(stream_lock(f), "clearerr", 1);
  f->_flags &= ~(kEof | kError);
  unlock_stream(f, "clearerr", 2);
}
