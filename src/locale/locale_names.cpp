// locale_names.cpp - the locale-name grammar of setlocale, and the name
// that a query returns.
//
//   ""              the environment's defaults
//   "a,b,c,...,h"   a composite: one field per category, in category order
//                   (an empty field is "C"); LC_ALL also takes 7 fields,
//                   the eighth (LC_SYNTAX) then being "C"
//   anything else   the name itself
// Names are cut at 260 characters.
#include <locale.h>
#include <string.h>

#include "locale/setlocale_state.h"
#include "process/environment.h"

namespace xrun::locale {
namespace {

const char *const kCategoryNames[kCategories] = {
    "LC_COLLATE", "LC_CTYPE", "LC_NUMERIC",  "LC_MONETARY",
    "LC_TIME",    "LC_TOD",   "LC_MESSAGES", "LC_SYNTAX",
};

// s may be a name that setlocale returned, that is, this very buffer.
void set_name(int c, const char *s, size_t len) {
  if (len > kNameMax) len = kNameMax;
  memmove(g_sl.names[c], s, len);
  g_sl.names[c][len] = 0;
}

void set_name(int c, const char *s) { set_name(c, s, strlen(s)); }

// A category's default: its own variable, else LANG, else "C".
void set_default(int c) {
  const char *v = __xrun_getenv(kCategoryNames[c]);
  if (!v || !*v) v = __xrun_getenv("LANG");
  if (!v || !*v) v = "C";
  set_name(c, v);
}

// Before one category changes in the uniform state, every category takes
// name 0 explicitly.
void spread_name0() {
  if (!uniform()) return;
  for (int c = 1; c < kCategories; ++c) memcpy(g_sl.names[c], g_sl.names[0], kNameSize);
}

struct Fields {
  int count;  // at most 8: the walk stops after the eighth field
  const char *start[kCategories];
  size_t len[kCategories];
};

Fields split(const char *name) {
  Fields f{};
  const char *p = name;
  while (f.count < kCategories) {
    const char *q = p;
    while (*q && *q != ',') ++q;
    f.start[f.count] = p;
    f.len[f.count] = (size_t)(q - p);
    ++f.count;
    if (!*q) break;
    p = q + 1;
  }
  return f;
}

void set_field(int c, const Fields &f, int i) {
  if (i >= f.count || f.len[i] == 0) set_name(c, "C");
  else set_name(c, f.start[i], f.len[i]);
}

}  // namespace

bool store_names(int category, const char *name, const char *lc_all) {
  if (!*name) {
    if (category == LC_ALL) {
      if (*lc_all) {
        set_name(0, lc_all);
        for (int c = 1; c < kCategories; ++c) g_sl.names[c][0] = 0;
      } else {
        for (int c = 0; c < kCategories; ++c) set_default(c);
      }
    } else {
      spread_name0();
      if (*lc_all) set_name(category, lc_all);
      else set_default(category);
    }
    return true;
  }
  if (strchr(name, ',')) {
    Fields f = split(name);
    if (category == LC_ALL) {
      if (f.count < kCategories - 1) return false;
      for (int c = 0; c < kCategories; ++c) set_field(c, f, c);
    } else {
      if (f.count < kCategories) return false;
      spread_name0();
      set_field(category, f, category);
    }
    return true;
  }
  if (category == LC_ALL) {
    set_name(0, name);
    for (int c = 1; c < kCategories; ++c) g_sl.names[c][0] = 0;
  } else {
    spread_name0();
    set_name(category, name);
  }
  return true;
}

char *query_name(int category) {
  if (category != LC_ALL) {
    char *n = g_sl.names[category];
    return n[0] ? n : g_sl.names[0];
  }
  if (uniform()) return g_sl.names[0];
  bool same = true;
  for (int c = 1; c < kCategories && same; ++c) same = strcmp(g_sl.names[c], g_sl.names[0]) == 0;
  if (same) return g_sl.names[0];
  char *out = g_sl.query;
  for (int c = 0; c < kCategories; ++c) {
    if (c) *out++ = ',';
    size_t n = strlen(g_sl.names[c]);
    memcpy(out, g_sl.names[c], n);
    out += n;
  }
  *out = 0;
  return g_sl.query;
}

}  // namespace xrun::locale
