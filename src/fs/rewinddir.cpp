// rewinddir.cpp - rewinddir: reading starts again from the first entry.
#include <dirent.h>

#include "fs/dir.h"
#include "fs/fs.h"

using namespace xrun::fs;

extern "C" void rewinddir(DIR *d) {
  if (!dir_open(d)) {
    set_errno(EBADF);
    return;
  }
  d->used = d->at = 0;
  if (HOSTRC rc = HostRewindDir(d->handle)) set_host_error(rc);
}
