// wcwidth.cpp - wcwidth: the display columns of a wide character, by the
// current code set.
#include <wchar.h>

#include "locale/builtin.h"

extern "C" int wcwidth(wint_t w) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->wcwidth(cs, w);
}
