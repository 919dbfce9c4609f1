// fcloseall.cpp - _fcloseall: closes every stream but the standard ones.
//
// A stream that cannot be closed (its waiting bytes cannot be written)
// does not keep the streams after it from being closed, and so from
// having their own bytes written; the result is then -1.
#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_fcloseall(void) {
  if (!list_lock()) return -1;
  int closed = 0;
  bool failed = false;
  for (FILE *f = xrun::core::g_global.stream_list, *next; f; f = next) {
    next = f->_next;
    if (f->_sflags & kStatic) continue;
    if (close_stream(f, false) != 0)
      failed = true;
    else
      ++closed;
  }
  list_unlock("_fcloseall", 1);
  return failed ? -1 : closed;
}
