// wctomb.cpp - wctomb: converts a wide character to its multibyte bytes, by
// the current code set.
#include <stdlib.h>

#include "locale/builtin.h"

extern "C" int wctomb(char *s, wchar_t w) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->wctomb(cs, s, w);
}
