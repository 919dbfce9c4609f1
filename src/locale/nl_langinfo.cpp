// nl_langinfo.cpp - nl_langinfo: an item of the current locale object
// (null outside 0 to 50 in the built-in locale).
#include "locale/builtin.h"

using xrun::locale::g_current;

extern "C" char *nl_langinfo(nl_item item) {
  xrun::locale::LocaleObject *o = g_current.locale;
  return o->nl_langinfo(o, item);
}
