// mbrlen.cpp - mbrlen: the length of a multibyte character, restartable, by
// the current code set.
#include <errno.h>
#include <wchar.h>

#include "locale/builtin.h"

extern "C" size_t mbrlen(const char *s, size_t n, mbstate_t *ps) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->mbrlen(cs, &errno, s, n, ps);
}
