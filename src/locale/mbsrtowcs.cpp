// mbsrtowcs.cpp - mbsrtowcs: converts a multibyte string, restartable, by the
// current code set.
#include <errno.h>
#include <wchar.h>

#include "locale/builtin.h"

extern "C" size_t mbsrtowcs(wchar_t *dst, const char **src, size_t n, mbstate_t *ps) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->mbsrtowcs(cs, &errno, dst, src, n, ps);
}
