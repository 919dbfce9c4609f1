// wcsrtombs.cpp - wcsrtombs: converts a wide string, restartable, by the
// current code set.
#include <errno.h>
#include <wchar.h>

#include "locale/builtin.h"

extern "C" size_t wcsrtombs(char *dst, const wchar_t **src, size_t n, mbstate_t *ps) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->wcsrtombs(cs, &errno, dst, src, n, ps);
}
