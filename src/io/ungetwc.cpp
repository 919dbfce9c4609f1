// ungetwc.cpp - ungetwc: pushes a wide character back (as its bytes).
#include <errno.h>

#include "io/stream.h"
#include "io/wide.h"

using namespace xrun::io;

extern "C" wint_t __xrun_ungetwc(wint_t c, FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return WEOF;
  }
  if (c == WEOF) {
    errno = EUNGETEOF;
    return WEOF;
  }
  if (!take_stream(f)) return WEOF;
  wint_t r = unget_wide_unlocked(c, f);
  release_stream(f, "ungetwc", 1);
  return r;
}
