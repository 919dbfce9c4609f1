// towlower.cpp - towlower: the lower-case form of a wide character, by the
// current LC_CTYPE object.
#include <wctype.h>

#include "locale/builtin.h"

extern "C" wint_t towlower(wint_t w) {
  xrun::locale::Ctype *ct = xrun::locale::g_current.ctype;
  return (wint_t)(ct->towlower(ct, w) & 0xFFFF);
}
