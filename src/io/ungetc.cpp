// ungetc.cpp - ungetc: pushes a byte back onto a stream (two at most).
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_ungetc(int c, FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return EOF;
  }
  if (c == EOF) {
    errno = EUNGETEOF;
    return EOF;
  }
  if (!take_stream(f)) return EOF;
  int r = unget_char_unlocked(c, f);
  release_stream(f, "ungetc", 1);
  return r;
}
