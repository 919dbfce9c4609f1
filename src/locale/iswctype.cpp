// iswctype.cpp - iswctype: whether a wide character is in a class, by the
// current LC_CTYPE object.
#include <wctype.h>

#include "locale/builtin.h"

extern "C" int iswctype(wint_t w, wctype_t mask) {
  xrun::locale::Ctype *ct = xrun::locale::g_current.ctype;
  return ct->iswctype(ct, w, mask);
}
