// puts.cpp - puts: writes a string and a line feed to standard output.
#include <string.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_puts(const char *s) {
  if (!s) return EOF;
  FILE *f = stdout;
  size_t n = strlen(s);
  if (!take_stream(f)) return EOF;
  // The line feed goes through the buffer like any other byte, so that a
  // line-buffered stream writes the line at once.
  bool ok = n == 0 || write_block_unlocked(f, s, n) == n;
  if (ok) ok = write_block_unlocked(f, "\n", 1) == 1;
  release_stream(f, "puts", 1);
  return ok ? (int)(n + 1) : EOF;
}
