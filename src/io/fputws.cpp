// fputws.cpp - fputws: writes a wide string; stops at the first failure.
#include <errno.h>

#include "io/stream.h"
#include "io/wide.h"

using namespace xrun::io;

extern "C" int __xrun_fputws(const wchar_t *s, FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return -1;
  }
  if (!s) return -1;
  if (!take_stream(f)) return -1;
  int n = 0;
  for (; s[n]; ++n) {
    if (write_wide_unlocked(s[n], f) == WEOF) {
      n = -1;
      break;
    }
  }
  release_stream(f, "fputws", 1);
  return n;
}
