// mbstowcs.cpp - mbstowcs: converts a multibyte string to a wide string, by
// the current code set.
#include <stdlib.h>

#include "locale/builtin.h"

extern "C" size_t mbstowcs(wchar_t *dst, const char *src, size_t n) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->mbstowcs(cs, dst, src, n);
}
