// mbrtowc.cpp - mbrtowc: converts one multibyte character, restartable, by the
// current code set.
#include <errno.h>
#include <wchar.h>

#include "locale/builtin.h"

extern "C" size_t mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *ps) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->mbrtowc(cs, &errno, pwc, s, n, ps);
}
