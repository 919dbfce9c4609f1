// tempnam.cpp - _tempnam: a malloc block holding a name that no file has,
// in the directory of TMP, else the one given, else the root: the prefix,
// random characters up to eight in all, and ".C2T".
#include <stdio.h>

#include "core/global.h"
#include "core/lock.h"
#include "fs/fs.h"
#include "heap/entry.h"
#include "io/memfile.h"
#include "process/environment.h"
#include "time/convert.h"

using namespace xrun::fs;
using xrun::core::g_global;

namespace xrun::fs {

namespace {
unsigned long g_calls;  // raised by every call, so that calls in one second differ
}  // namespace

unsigned long random_next(unsigned long *state) {
  *state = *state * 1103515245ul + 12345ul;
  return (*state >> 16) & 0x7FFF;
}

char *template_tail(char *tmpl) {
  size_t n = 0;
  while (tmpl && tmpl[n]) ++n;
  bool ok = n >= 6;
  for (size_t i = n - 6; ok && i < n; ++i) ok = tmpl[i] == 'X';
  if (!ok) {
    set_errno(EINVAL);
    return nullptr;
  }
  return tmpl + n - 6;
}

unsigned long random_start() {
  auto step = [](unsigned long x) { return random_next(&x); };
  struct tm now;
  unsigned long state = step((unsigned long)xrun::time::read_clock(&now, nullptr)) +
                        step(__atomic_add_fetch(&g_calls, 1, __ATOMIC_RELAXED));
  HostProcessInfo *pib = (HostProcessInfo *)g_global.process_info;
  if (pib) state += step(pib->pid);
  return state;
}

}  // namespace xrun::fs

namespace {

constexpr int kDraws = 32;

size_t length(const char *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// The directory: its text (TMP, the argument or "\"), or the current
// directory's name in `cwd`.
const char *choose_directory(const char *dir, char *cwd) {
  const char *tmp = __xrun_getenv("TMP");
  if (tmp && *tmp && is_directory(tmp)) return tmp;
  if (dir && *dir && is_directory(dir)) return dir;
  if (is_directory("\\")) return "\\";
  return drive_directory(0, cwd, (int)kNameMax);
}

// HOST_FILE_NOT_FOUND when no file has the name; HOST_OK when a memory
// file or a disk file has it; else the host's answer.
HOSTRC look_up(const char *name) {
  if (xrun::io::memfile_named(name)) return HOST_OK;
  HostFileStatus st;
  return HostQueryPathInfo(name, HOST_INFO_STANDARD, &st, sizeof st);
}

}  // namespace

extern "C" char *__xrun_tempnam(const char *dir, const char *prefix) {
  if (!prefix) prefix = "";
  char cwd[kNameMax];
  const char *d = choose_directory(dir, cwd);
  if (!d) return nullptr;
  size_t dlen = length(d), plen = length(prefix);
  size_t sep = dlen > 0 && !is_sep(d[dlen - 1]) ? 1 : 0;
  size_t random = plen < 8 ? 8 - plen : 0;
  size_t total = dlen + sep + plen + random + 4;  // and the NUL
  if (total >= kNameMax) {
    set_errno(ERANGE);  // no file can have so long a name
    return nullptr;
  }
  char *name = (char *)__xrun_malloc(total + 1);
  if (!name) {
    set_errno(ENOMEM);
    return nullptr;
  }
  size_t n = 0;
  for (size_t i = 0; i < dlen; ++i) name[n++] = d[i];
  if (sep) name[n++] = '\\';
  for (size_t i = 0; i < plen; ++i) name[n++] = prefix[i];
  char *draw = name + n;
  const char ext[] = ".C2T";
  for (size_t i = 0; i < 5; ++i) name[n + random + i] = ext[i];

  // The memory-file list lock, for the uniqueness test.
  xrun::core::LockGuard lock(&g_global.memfile_list_lock, "_tempnam", 1);
  if (!lock) {
    __xrun_free(name);
    return nullptr;
  }
  HOSTRC rc;
  if (random == 0) {
    rc = look_up(name);
  } else {
    unsigned long state = random_start();
    for (int k = 0; k < kDraws; ++k) {
      for (size_t i = 0; i < random; ++i) draw[i] = kTempAlphabet[random_next(&state) % 36];
      if ((rc = look_up(name)) == HOST_FILE_NOT_FOUND) break;
    }
  }
  if (rc == HOST_FILE_NOT_FOUND) return name;
  if (rc == HOST_OK)
    set_errno(random ? ETMPNAMES : EEXIST);
  else
    set_host_error(rc);
  __xrun_free(name);
  return nullptr;
}
