// fgetpos.cpp - fgetpos: a stream's position as a position value.
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_fgetpos(FILE *f, fpos_t *pos) {
  if (!f) {
    errno = ESTREAM;
    return 1;
  }
  if (!take_stream(f)) return 1;
  int r;
  if (f->_kind == kKindMemory && !(f->_flags & kError)) {
    r = memory_getpos(f, pos);
  } else {
    long p = tell_unlocked(f);
    pos->__pos = p;
    pos->__off = 0;
    r = p < 0;
  }
  release_stream(f, "fgetpos", 1);
  return r;
}
