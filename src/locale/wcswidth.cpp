// wcswidth.cpp - wcswidth: the display columns of a wide string, by the
// current code set.
#include <errno.h>
#include <wchar.h>

#include "locale/builtin.h"

extern "C" int wcswidth(const wchar_t *s, size_t n) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->wcswidth(cs, s, n, &errno);
}
