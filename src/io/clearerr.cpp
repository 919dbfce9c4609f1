// clearerr.cpp - clearerr: clears a stream's end-of-file and error
// indicators.
#include "core/internal_err.h"
#include "io/stream.h"

using namespace xrun::io;

extern "C" void __xrun_clearerr(FILE *f) {
  if (!f) return;
  if (_RequestSem(stream_lock(f), -1) != 0) _internal_err("clearerr", 1);
  f->_flags &= ~(kEof | kError);
  release_stream(f, "clearerr", 2);
}
