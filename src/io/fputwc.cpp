// fputwc.cpp - fputwc (and putwc): writes one wide character to a stream.
#include <errno.h>

#include "io/stream.h"
#include "io/wide.h"

using namespace xrun::io;

extern "C" wint_t __xrun_fputwc(wint_t c, FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return WEOF;
  }
  if (!take_stream(f)) return WEOF;
  wint_t r = write_wide_unlocked(c, f);
  release_stream(f, "fputwc", 1);
  return r;
}
