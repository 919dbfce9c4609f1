// rewind.cpp - rewind: back to the start of a stream, indicators cleared.
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" void __xrun_rewind(FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return;
  }
  if (!take_stream(f)) return;
  bool ok = true;
  if (f->_sflags & kDevice) {
    errno = ENOSEEK;
    release_stream(f, "rewind", 1);
    return;
  }
  if (f->_kind == kKindMemory) {
    ok = memory_rewind(f) == 0;
  } else {
    if (f->_buffering != kNone && _Flush(f) != 0) {
      // What could not be flushed is dropped: rewinding starts afresh.
      f->_ptr = f->_buf;
      f->_count = 0;
    }
    ok = stream_seek(f, 0, HOST_SEEK_BEGIN);
  }
  if (ok) {
    f->_flags = 0;
    positioned(f);
  }
  release_stream(f, "rewind", 1);
}
