// csid.cpp - _csid: the code-set id of a multibyte character, by the current
// code set.
#include <wchar.h>

#include "locale/builtin.h"

extern "C" int _csid(const char *s) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->csid(cs, s);
}
