// cclass.cpp - cclass: the member list of a named class of the current
// LC_CTYPE object.
#include <string.h>
#include <wctype.h>

#include "locale/builtin.h"

extern "C" int cclass(const char *name, wchar_t **members) {
  const xrun::locale::Ctype *ct = xrun::locale::g_current.ctype;
  if (!name) return -1;
  for (unsigned i = 0; i < ct->class_count; ++i) {
    const xrun::locale::ClassEntry &e = ct->class_entries[i];
    if (strcmp(e.name, name) == 0) {
      *members = (wchar_t *)e.members;
      return (int)e.count;
    }
  }
  return -1;
}
