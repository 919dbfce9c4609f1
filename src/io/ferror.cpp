// ferror.cpp - ferror: 2 when the error indicator is set.
#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_ferror(FILE *f) {
  if (!f) return 0;
  if (!take_stream(f)) return 1;
  int r = (f->_flags & kError) ? 2 : 0;
  release_stream(f, "ferror", 1);
  return r;
}
