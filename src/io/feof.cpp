// feof.cpp - feof: 1 when the end-of-file indicator is set.
#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_feof(FILE *f) {
  if (!f || !take_stream(f)) return 0;
  int r = (f->_flags & kEof) ? 1 : 0;
  release_stream(f, "feof", 1);
  return r;
}
