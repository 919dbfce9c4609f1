// locale_load.cpp - finding, loading and instantiating locale modules.
//
// A module is tried by loading it through the host, looking up its
// "instantiate" entry and calling it with the service table and the
// address of the category's instance-record pointer; it is accepted only
// if the object it returns carries the magic 0x4C43. A plain name is
// looked for in the current directory, then in each directory of LOCPATH.
// Module file names longer than their buffers are never built: such a try
// fails.
#include <stdlib.h>
#include <string.h>

#include "core/global.h"
#include "locale/builtin.h"
#include "locale/setlocale_state.h"
#include "process/environment.h"

namespace xrun::locale {
namespace {

// What a module's "instantiate" receives.
const Services kServices = {
    malloc,
    free,
    _fcvt,
    atoi,
    &xrun::core::g_global,
};

bool try_file(int c, const char *file) {
  char failed[100];
  HMODULE module = 0;
  if (HostLoadModule(failed, sizeof failed, file, &module) != 0) return false;
  void *entry = nullptr;
  Loaded &l = g_sl.loaded[c];
  l.instance = nullptr;
  LocaleObject *o = nullptr;
  if (HostQueryProcAddr(module, 0, "instantiate", &entry) == 0)
    o = ((InstantiateFn)entry)(&kServices, &l.instance);
  if (!o || o->h.magic != kMagic) {
    l.instance = nullptr;
    HostFreeModule(module);
    return false;
  }
  l.object = o;
  l.module = module;
  return true;
}

// dir, a backslash and file, if that fits a file-name buffer.
bool try_in(int c, const char *dir, size_t dir_len, const char *file) {
  char path[kFileSize];
  FileName p{path, 0, true};
  p.add(dir, dir_len);
  p.add("\\");
  p.add(file);
  return p.ok && try_file(c, path);
}

bool search(int c) {
  const char *file = g_sl.primary[c];
  if (!g_sl.plain[c]) return try_file(c, file);
  if (strchr(file, '\\') ? try_file(c, file) : try_in(c, ".", 1, file)) return true;
  const char *p = __xrun_getenv("LOCPATH");
  if (!p || !*p) return false;
  for (;;) {
    const char *end = strchr(p, ';');
    size_t n = end ? (size_t)(end - p) : strlen(p);
    if (try_in(c, p, n, file)) return true;
    if (!end) return false;
    p = end + 1;
  }
}

}  // namespace

LocaleObject *load_category(int c, unsigned loaded_now) {
  Loaded &l = g_sl.loaded[c];
  char *primary = g_sl.primary[c];
  if (!primary[0]) {
    l = Loaded{&g_c_locale, 0, nullptr};
    return l.object;
  }
  for (;;) {
    for (int k = 0; k < kCategories; ++k) {
      if (g_sl.previous[k].module && strcmp(g_sl.previous_primary[k], primary) == 0) {
        l = g_sl.previous[k];
        return l.object;
      }
    }
    for (int k = 0; k < kCategories; ++k) {
      if (k != c && (loaded_now & (1u << k)) && strcmp(g_sl.primary[k], primary) == 0) {
        l = g_sl.loaded[k];
        return l.object;
      }
    }
    if (search(c)) return l.object;
    if (!g_sl.alternate[c][0]) return nullptr;
    memcpy(primary, g_sl.alternate[c], kFileSize);
    g_sl.alternate[c][0] = 0;
  }
}

}  // namespace xrun::locale
