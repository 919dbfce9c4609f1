// status.cpp - the parts of the status record that _stat and _fstat fill
// alike from a file's exact information, and the status of a name, which
// _stat and lstat share.
#include "fs/fs.h"

namespace xrun::fs {

namespace {

// Program files are told by their extension.
bool runs(const char *path) {
  size_t n = 0;
  while (path[n]) ++n;
  if (n <= 4 || path[n - 4] != '.') return false;
  char e[3];
  for (int i = 0; i < 3; ++i) {
    char c = path[n - 3 + i];
    e[i] = c >= 'A' && c <= 'Z' ? (char)(c + 32) : c;
  }
  return (e[0] == 'c' && e[1] == 'o' && e[2] == 'm') || (e[0] == 'e' && e[1] == 'x' && e[2] == 'e') ||
         (e[0] == 'c' && e[1] == 'm' && e[2] == 'd');
}

}  // namespace

int status_of_name(const char *path, struct stat *st, unsigned long level) {
  HostFileStatusExact info;
  if (!st || HostQueryPathInfo(path, level, &info, sizeof info) != 0) {
    set_errno(ENOENT);
    return -1;
  }
  unsigned mode;
  if (info.attributes & HOST_ATTR_LINK)  // only when links are not followed
    mode = S_IFLNK | S_IREAD | S_IWRITE | S_IEXEC;
  else if (info.attributes & HOST_ATTR_DIRECTORY)
    mode = S_IFDIR | S_IREAD | S_IWRITE | S_IEXEC;
  else if (info.attributes & 0x08)  // a volume label
    mode = 0;
  else
    mode = S_IFREG | S_IREAD | ((info.attributes & HOST_ATTR_READONLY) ? 0 : S_IWRITE) |
           (runs(path) ? S_IEXEC : 0);
  st->st_mode = (unsigned short)mode;
  char d = path[0];
  if (d >= 'a' && d <= 'z') d = (char)(d - 32);
  int drive = d >= 'A' && d <= 'Z' && path[1] == ':' ? d - 'A' + 1 : current_drive();
  st->st_dev = st->st_rdev = (dev_t)(drive - 1);
  status_fill(st, info);
  return 0;
}

long status_time(long long t) {
  if (t < -0x7FFFFFFFll - 1) return -0x7FFFFFFFl - 1;
  if (t > 0x7FFFFFFFll) return 0x7FFFFFFFl;
  return (long)t;
}

void status_fill(struct stat *st, const HostFileStatusExact &info) {
  st->st_ino = 0;
  st->st_nlink = 1;
  st->st_uid = 0;
  st->st_gid = 0;
  st->st_size = (off_t)info.size;
  // A time the host does not keep is the last-write time.
  long long write = info.write;
  st->st_mtime = status_time(write);
  st->st_atime = status_time(info.access != HOST_TIME_NONE ? info.access : write);
  st->st_ctime = status_time(info.create != HOST_TIME_NONE ? info.create : write);
}

}  // namespace xrun::fs
