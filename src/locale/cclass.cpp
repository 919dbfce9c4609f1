// cclass.cpp - cclass: the member list of a named class of the current
// LC_CTYPE object.
#include <wctype.h>

#include "locale/builtin.h"

extern "C" int cclass(const char *name, wchar_t **members) {
  using namespace xrun::locale;
  const ClassEntry *e = find_class(g_current.ctype, name);
  if (!e) return -1;
  *members = (wchar_t *)e->members;
  return (int)e->count;
}
