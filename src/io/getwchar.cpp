// getwchar.cpp - getwchar: the next wide character of standard input.
#include "io/stream.h"
#include "io/wide.h"

using namespace xrun::io;

extern "C" wint_t __xrun_getwchar(void) {
  FILE *f = stdin;
  if (!take_stream(f)) return WEOF;
  wint_t c = read_wide_unlocked(f);
  release_stream(f, "getwchar", 1);
  return c;
}
