// mblen.cpp - mblen: the length of the multibyte character at s, by the
// current code set.
#include <stdlib.h>

#include "locale/builtin.h"

extern "C" int mblen(const char *s, size_t n) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->mblen(cs, s, n);
}
