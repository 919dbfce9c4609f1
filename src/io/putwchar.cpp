// putwchar.cpp - putwchar: writes one wide character to standard output.
#include "io/stream.h"
#include "io/wide.h"

using namespace xrun::io;

extern "C" wint_t __xrun_putwchar(wint_t c) {
  FILE *f = stdout;
  if (!take_stream(f)) return WEOF;
  wint_t r = write_wide_unlocked(c, f);
  release_stream(f, "putwchar", 1);
  return r;
}
