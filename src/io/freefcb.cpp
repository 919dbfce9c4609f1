// freefcb.cpp - _FreeFCB: releases a stream's buffer and lock and, unless
// the block is kept, its names, its list place and the block itself.
//
// The caller holds the stream's lock. A standard stream's block is static:
// it is never freed, but released without the keep flag it leaves the
// stream list, so that nothing that walks the list later (flushing all
// streams, termination) reaches its freed buffer or closed lock, and a
// second release finds nothing to do.
#include <malloc.h>

#include "core/lock.h"
#include "io/stream.h"

using namespace xrun::io;

extern "C" void _FreeFCB(FILE *f, int keep) {
  if (f->_buffering != kNone && !(f->_sflags & kCallerBuffer)) free(f->_buf);
  f->_buf = f->_ptr = nullptr;
  f->_count = 0;
  _ReleaseSem(stream_lock(f));
  xrun::core::lock_close(stream_lock(f));
  f->_lock.__event = 0;
  if (keep) return;
  free(f->_ddname);
  free(f->_name);
  f->_ddname = f->_name = nullptr;
  list_unlink(f);
  if (!(f->_sflags & kStatic)) free(f);
}
