// fgetwc.cpp - fgetwc (and getwc): the next wide character of a stream.
#include <errno.h>

#include "io/stream.h"
#include "io/wide.h"

using namespace xrun::io;

extern "C" wint_t __xrun_fgetwc(FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return WEOF;
  }
  if (!take_stream(f)) return WEOF;
  wint_t c = read_wide_unlocked(f);
  release_stream(f, "fgetwc", 1);
  return c;
}
