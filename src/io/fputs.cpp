// fputs.cpp - fputs: writes a string to a stream.
#include <errno.h>
#include <string.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_fputs(const char *s, FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return EOF;
  }
  if (!s) return EOF;
  size_t n = strlen(s);
  if (n == 0) return 0;
  if (!take_stream(f)) return EOF;
  size_t done = write_block_unlocked(f, s, n);
  release_stream(f, "fputs", 1);
  return done == n ? (int)n : EOF;
}
