// readdir.cpp - readdir: the next entry of an open directory, refilling the
// DIR's buffer from the host when it has been read to its end.
#include <dirent.h>

#include "fs/dir.h"
#include "fs/fs.h"

using namespace xrun::fs;

extern "C" struct dirent *readdir(DIR *d) {
  if (!dir_open(d)) {
    set_errno(EBADF);
    return nullptr;
  }
  if (d->at >= d->used) {
    unsigned long got = 0;
    if (HOSTRC rc = HostReadDir(d->handle, d->buf, sizeof d->buf, &got)) {
      set_host_error(rc);
      return nullptr;
    }
    d->used = got;
    d->at = 0;
    if (!got) return nullptr;  // the end: errno stays as it was
  }
  const HostDirRecord *r = (const HostDirRecord *)(d->buf + d->at);
  d->at += r->length;
  struct dirent *e = &d->entry;
  e->d_ino = r->ino_low;
  e->d_reclen = (unsigned short)sizeof *e;
  e->d_type = r->type == HOST_DT_DIR ? DT_DIR : r->type == HOST_DT_FILE ? DT_REG : DT_UNKNOWN;
  e->d_namlen = r->name_length;
  for (unsigned i = 0; i <= r->name_length; ++i) e->d_name[i] = r->name[i];
  return e;
}
