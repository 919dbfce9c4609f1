// rmtmp.cpp - _rmtmp: closes (and so deletes) every temporary stream.
#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_rmtmp(void) {
  if (!list_lock()) return -1;
  int removed = 0;
  for (FILE *f = xrun::core::g_global.stream_list, *next; f; f = next) {
    next = f->_next;
    if ((f->_sflags & kRemoveOnClose) && close_stream(f, false) == 0) ++removed;
  }
  list_unlock("_rmtmp", 1);
  return removed;
}
