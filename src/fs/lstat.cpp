// lstat.cpp - lstat: the status of a name without following a symbolic
// link: a link is reported as itself (S_IFLNK), anything else as _stat
// reports it.
#include <sys/stat.h>

#include "fs/fs.h"

using namespace xrun::fs;

extern "C" int lstat(const char *path, struct stat *st) {
  return status_of_name(path, st, HOST_INFO_LINK);
}
