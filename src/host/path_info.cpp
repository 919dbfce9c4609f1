// path_info.cpp - information about a file by name: its standard
// information (HostQueryPathInfo / HostSetPathInfo level 1, and level 2
// with exact times), its full name (HostQueryPathInfo level 5) and the
// exact information of a symbolic link itself (HostQueryPathInfo level 6).
#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;

extern "C" HOSTRC HostQueryPathInfo(const char *name, unsigned long level, void *buf,
                                    unsigned long size) {
  if (!buf) return HOST_INVALID_PARAMETER;
  if (level == HOST_INFO_FULL_NAME) {
    size_t len;
    return full_name(name, (char *)buf, size, &len);
  }
  // Only the link level looks at a symbolic link rather than through it.
  bool link = level == HOST_INFO_LINK;
  if (link) level = HOST_INFO_EXACT;
  if (level != HOST_INFO_STANDARD && level != HOST_INFO_EXACT) return HOST_INVALID_LEVEL;
  if (size < info_size(level)) return HOST_BUFFER_OVERFLOW;
  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;
  linux::stat64 st;
  long r = sys(link ? SYS_lstat64 : SYS_stat64, path, &st);
  if (sys_failed(r)) return rc_from_path(r, path);
  status_store(st, level, buf);
  return HOST_OK;
}

// flags (write-through) need nothing here: the change is made at once.
extern "C" HOSTRC HostSetPathInfo(const char *name, unsigned long level, const void *buf,
                                  unsigned long size, unsigned long flags) {
  if (level != HOST_INFO_STANDARD && level != HOST_INFO_EXACT) return HOST_INVALID_LEVEL;
  if (!buf || size < info_size(level)) return HOST_INSUFFICIENT_BUFFER;
  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;
  HOSTRC rc = status_apply(-1, path, level, buf);
  if (rc == HOST_FILE_NOT_FOUND && !parent_dir_exists(path)) rc = HOST_PATH_NOT_FOUND;
  return rc;
}
