// freefcb.cpp - _FreeFCB: releases a stream's buffer and lock and, unless
// the block is kept, its names, its list place and the block itself; and
// the parts of that release that other paths use alone.
//
// _FreeFCB's caller holds the stream's lock. A standard stream's block is
// static: it is never freed, but released without the keep flag it leaves
// the stream list, so that nothing that walks the list later (flushing all
// streams, termination) reaches its freed buffer or closed lock, and a
// second release finds nothing to do.
#include <malloc.h>

#include "core/lock.h"
#include "io/stream.h"

using namespace xrun::io;

namespace xrun::io {

void discard_stream(FILE *f) {
  free(f->_ddname);
  free(f->_name);
  f->_ddname = f->_name = nullptr;
  list_unlink(f);
  if (!(f->_sflags & kStatic)) free(f);
}

void free_own_buffer(FILE *f) {
  if (f->_buffering != kNone && !(f->_sflags & kCallerBuffer)) free(f->_buf);
}

void free_unshared(FILE *f) {
  _RequestSem(stream_lock(f), -1);
  _FreeFCB(f, 0);
}

}  // namespace xrun::io

extern "C" void _FreeFCB(FILE *f, int keep) {
  free_own_buffer(f);
  f->_buf = f->_ptr = nullptr;
  f->_count = 0;
  // What is left of the block says "closed", so that every later call on it
  // (the inline getc and putc included) is refused instead of reaching the
  // buffer, handle or lock that went.
  f->_bufsize = 0;
  f->_lastop = kOpNone;
  f->_kind = kKindClosed;
  xrun::io::forget_holder(f);
  _ReleaseSem(stream_lock(f));
  xrun::core::lock_close(stream_lock(f));
  f->_lock.__event = 0;
  if (!keep) discard_stream(f);
}
