// fgetws.cpp - fgetws: reads a line of wide characters.
#include <errno.h>

#include "io/stream.h"
#include "io/wide.h"

using namespace xrun::io;

extern "C" wchar_t *__xrun_fgetws(wchar_t *buf, int size, FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return nullptr;
  }
  if (size <= 0) return nullptr;
  if (!take_stream(f)) return nullptr;
  int n = 0;
  bool ended = false;
  while (n < size - 1) {
    wint_t c = read_wide_unlocked(f);
    if (c == WEOF) {
      ended = true;
      break;
    }
    buf[n++] = (wchar_t)c;
    if (c == '\n') break;
  }
  release_stream(f, "fgetws", 1);
  // At the end or on an error, what was stored still counts.
  if (ended && n == 0) return nullptr;
  buf[n] = 0;
  return buf;
}
