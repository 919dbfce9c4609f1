// flushall.cpp - _flushall: flushes every stream; the number of streams.
#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_flushall(void) {
  if (!list_lock()) return -1;
  int n = 0;
  for (FILE *p = xrun::core::g_global.stream_list; p; p = p->_next) {
    if (!take_stream(p)) {
      n = -1;
      break;
    }
    _Flush(p);
    release_stream(p, "_flushall", 2);
    ++n;
  }
  list_unlock("_flushall", 1);
  return n;
}
