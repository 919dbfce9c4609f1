// fsetpos.cpp - fsetpos: moves a stream to a position that fgetpos gave.
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

namespace {

bool set_position(FILE *f, const fpos_t *pos) {
  if (f->_sflags & kDevice) {
    errno = ENOSEEK;
    return false;
  }
  if (f->_kind == kKindMemory) return memory_setpos(f, pos) == 0;
  if (_Flush(f) != 0) return false;
  if (pos->__pos < 0) {
    errno = EBADPOSN;
    return false;
  }
  return stream_seek(f, pos->__pos, HOST_SEEK_BEGIN);
}

}  // namespace

extern "C" int __xrun_fsetpos(FILE *f, const fpos_t *pos) {
  if (!f) {
    errno = ESTREAM;
    return 1;
  }
  if (!take_stream(f)) return 1;
  int r = 1;
  if (f->_flags & kError) {
    errno = EERRFLAG;
  } else if (set_position(f, pos)) {
    positioned(f);
    r = 0;
  } else {
    f->_flags |= kError;
  }
  release_stream(f, "fsetpos", 1);
  return r;
}
