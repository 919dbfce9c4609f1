// wcsid.cpp - _wcsid: the code-set id of a wide character, by the current code
// set.
#include <wchar.h>

#include "locale/builtin.h"

extern "C" int _wcsid(wchar_t w) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->wcsid(cs, w);
}
