// opendir.cpp - opendir: opens a directory for readdir.
#include <dirent.h>

#include "fs/dir.h"
#include "fs/fs.h"
#include "heap/entry.h"

using namespace xrun::fs;

extern "C" DIR *opendir(const char *name) {
  if (!name || !*name) {
    set_errno(ENOENT);
    return nullptr;
  }
  unsigned long h = 0;
  if (HOSTRC rc = HostOpenDir(name, &h)) {
    switch (rc) {
      case HOST_FILE_NOT_FOUND:
      case HOST_PATH_NOT_FOUND:
      case HOST_INVALID_NAME: set_errno(ENOENT); break;
      case HOST_DIRECTORY_EXPECTED: set_errno(ENOTDIR); break;
      case HOST_TOO_MANY_OPEN_FILES: set_errno(EMFILE); break;
      case HOST_ACCESS_DENIED: set_errno(EACCES); break;
      case HOST_FILENAME_EXCED_RANGE: set_errno(ENAMETOOLONG); break;
      default: set_host_error(rc); break;
    }
    return nullptr;
  }
  DIR *d = (DIR *)__xrun_malloc(sizeof(DIR));
  if (!d) {
    HostCloseDir(h);
    set_errno(ENOMEM);
    return nullptr;
  }
  d->magic = kDirMagic;
  d->handle = h;
  d->used = d->at = 0;
  return d;
}
