// wcrtomb.cpp - wcrtomb: converts one wide character, restartable, by the
// current code set.
#include <errno.h>
#include <wchar.h>

#include "locale/builtin.h"

extern "C" size_t wcrtomb(char *s, wchar_t w, mbstate_t *ps) {
  xrun::locale::CodeSet *cs = xrun::locale::g_current.codeset;
  return cs->wcrtomb(cs, &errno, s, w, ps);
}
