// wctype.cpp - wctype: the mask of a named character class, by the current
// LC_CTYPE object.
#include <wctype.h>

#include "locale/builtin.h"

extern "C" wctype_t wctype(const char *name) {
  xrun::locale::Ctype *ct = xrun::locale::g_current.ctype;
  return ct->wctype(ct, name);
}
