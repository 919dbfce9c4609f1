// localeconv.cpp - localeconv: the current locale object's lconv record.
#include "locale/builtin.h"

using xrun::locale::g_current;

extern "C" struct lconv *localeconv(void) {
  xrun::locale::LocaleObject *o = g_current.locale;
  return o->localeconv(o);
}
