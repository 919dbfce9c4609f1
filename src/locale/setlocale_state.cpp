// setlocale_state.cpp - setlocale's state: at load the name "C" for every
// category, and the built-in objects loaded for all of them.
#include "locale/builtin.h"
#include "locale/setlocale_state.h"

namespace xrun::locale {

SetlocaleState g_sl = {
    {"C"},
    {},
    {},
    {},
    {},
    {{&g_c_locale, 0, nullptr}, {&g_c_locale, 0, nullptr}, {&g_c_locale, 0, nullptr},
     {&g_c_locale, 0, nullptr}, {&g_c_locale, 0, nullptr}, {&g_c_locale, 0, nullptr},
     {&g_c_locale, 0, nullptr}, {&g_c_locale, 0, nullptr}},
    {},
    {},
    false,
};

bool copy_bounded(char *dst, const char *src, size_t room) {
  size_t i = 0;
  for (; src[i]; ++i) {
    if (i + 1 >= room) {
      dst[i] = 0;
      return false;
    }
    dst[i] = src[i];
  }
  dst[i] = 0;
  return true;
}

}  // namespace xrun::locale
