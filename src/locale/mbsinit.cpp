// mbsinit.cpp - mbsinit: whether a conversion state is the initial one, by the
// current code set.
#include <wchar.h>

#include "locale/builtin.h"

extern "C" int mbsinit(const mbstate_t *ps) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->mbsinit(cs, ps);
}
