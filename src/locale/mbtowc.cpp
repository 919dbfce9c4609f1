// mbtowc.cpp - mbtowc: converts one multibyte character to a wide character,
// by the current code set.
#include <stdlib.h>

#include "locale/builtin.h"

extern "C" int mbtowc(wchar_t *pwc, const char *s, size_t n) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->mbtowc(cs, pwc, s, n);
}
