// realpath.cpp - realpath: the full name of an existing file or directory,
// as _fullpath makes it ("C:\dir\name"), into the caller's buffer of
// _MAX_PATH bytes or a new block. A name that does not exist fails with
// ENOENT, as POSIX asks (_fullpath alone names anything).
#include <stdlib.h>

#include "fs/fs.h"
#include "heap/entry.h"
#include "io/stream.h"

using namespace xrun::fs;

extern "C" char *realpath(const char *__restrict path, char *__restrict resolved) {
  if (!path) {
    set_errno(EINVAL);
    return nullptr;
  }
  if (!*path) {
    set_errno(ENOENT);
    return nullptr;
  }
  char *out = resolved;
  if (!out && !(out = (char *)__xrun_malloc(kNameMax))) {
    set_errno(ENOMEM);
    return nullptr;
  }
  bool ok = xrun::io::full_path(out, path, kNameMax) != nullptr;
  if (!ok && xrun::core::thread_data()->errno_value == ERANGE) set_errno(ENAMETOOLONG);
  if (ok) {
    HostFileStatus st;
    HOSTRC rc = HostQueryPathInfo(out, HOST_INFO_STANDARD, &st, sizeof st);
    if (rc != 0) {
      ok = false;
      if (rc == HOST_FILE_NOT_FOUND || rc == HOST_PATH_NOT_FOUND || rc == HOST_INVALID_NAME)
        set_errno(ENOENT);
      else
        set_host_error(rc);
    }
  }
  if (!ok) {
    if (!resolved) __xrun_free(out);
    return nullptr;
  }
  return out;
}
