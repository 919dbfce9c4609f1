// fflush.cpp - fflush: flushes one stream, or every stream for NULL.
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

namespace {

int flush_one(FILE *f) {
  if (!take_stream(f)) return -1;
  int r = _Flush(f) ? -1 : 0;
  release_stream(f, "fflush", 2);
  return r;
}

}  // namespace

extern "C" int __xrun_fflush(FILE *f) {
  if (!list_lock()) return -1;
  int r = 0;
  if (f) {
    // A stream that has left the list (closed) has nothing left to flush.
    if (list_contains(f)) {
      r = flush_one(f);
    } else {
      errno = ESTREAM;
      r = -1;
    }
  } else {
    for (FILE *p = xrun::core::g_global.stream_list; p; p = p->_next)
      if (flush_one(p) != 0) r = -1;
  }
  list_unlock("fflush", 1);
  return r;
}
