// wcstombs.cpp - wcstombs: converts a wide string to a multibyte string, by
// the current code set.
#include <stdlib.h>

#include "locale/builtin.h"

extern "C" size_t wcstombs(char *dst, const wchar_t *src, size_t n) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->wcstombs(cs, dst, src, n);
}
