// mkdtemp.cpp - mkdtemp: makes a new directory whose name is the template
// with its last six characters (XXXXXX) replaced, as mkstemp does for a
// file. Each try makes the directory itself, which fails when the name
// exists, so the directory is always a new one; only its owner may use it
// (mode 0700, as POSIX asks).
#include <stdlib.h>

#include "fs/fs.h"

using namespace xrun::fs;

namespace {

constexpr int kTries = 100;

}  // namespace

extern "C" char *mkdtemp(char *tmpl) {
  size_t n = 0;
  while (tmpl && tmpl[n]) ++n;
  bool ok = n >= 6;
  for (size_t i = n - 6; ok && i < n; ++i) ok = tmpl[i] == 'X';
  if (!ok) {
    set_errno(EINVAL);
    return nullptr;
  }
  char *draw = tmpl + n - 6;
  unsigned long state = random_start();
  HOSTRC rc = HOST_FILE_EXISTS;
  for (int k = 0; k < kTries && rc == HOST_FILE_EXISTS; ++k) {
    for (int i = 0; i < 6; ++i) draw[i] = kTempAlphabet[random_next(&state) % 36];
    rc = HostCreatePrivateDir(tmpl);
  }
  if (rc == HOST_OK) return tmpl;
  switch (rc) {
    case HOST_FILE_EXISTS: set_errno(EEXIST); break;
    case HOST_PATH_NOT_FOUND:
    case HOST_FILE_NOT_FOUND:
    case HOST_INVALID_NAME: set_errno(ENOENT); break;
    case HOST_ACCESS_DENIED: set_errno(EACCES); break;
    case HOST_FILENAME_EXCED_RANGE: set_errno(ENAMETOOLONG); break;
    default: set_host_error(rc); break;
  }
  for (int i = 0; i < 6; ++i) draw[i] = 'X';
  return nullptr;
}
