// towupper.cpp - towupper: the upper-case form of a wide character, by the
// current LC_CTYPE object.
#include <wctype.h>

#include "locale/builtin.h"

extern "C" wint_t towupper(wint_t w) {
  xrun::locale::Ctype *ct = xrun::locale::g_current.ctype;
  return (wint_t)(ct->towupper(ct, w) & 0xFFFF);
}
