// fcloseall.cpp - _fcloseall: closes every stream but the standard ones.
#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_fcloseall(void) {
  if (!list_lock()) return -1;
  int closed = 0;
  for (FILE *f = xrun::core::g_global.stream_list, *next; f; f = next) {
    next = f->_next;
    if (f->_sflags & kStatic) continue;
    if (close_stream(f, false) != 0) {
      closed = -1;
      break;
    }
    ++closed;
  }
  list_unlock("_fcloseall", 1);
  return closed;
}
