// file_delete.cpp - HostForceDelete: removes a file by name.
#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;

extern "C" HOSTRC HostForceDelete(const char *name) {
  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;
  long r = sys(linux::SYS_unlink, path);
  if (!sys_failed(r)) return HOST_OK;
  if (r == -L_ENOENT && !parent_dir_exists(path)) return HOST_PATH_NOT_FOUND;
  return rc_from(r);
}
