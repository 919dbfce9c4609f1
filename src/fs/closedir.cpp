// closedir.cpp - closedir: ends the reading of a directory and frees its DIR.
#include <dirent.h>

#include "fs/dir.h"
#include "fs/fs.h"
#include "heap/entry.h"

using namespace xrun::fs;

extern "C" int closedir(DIR *d) {
  if (!dir_open(d)) {
    set_errno(EBADF);
    return -1;
  }
  d->magic = 0;
  HOSTRC rc = HostCloseDir(d->handle);
  __xrun_free(d);
  if (rc) {
    set_host_error(rc);
    return -1;
  }
  return 0;
}
