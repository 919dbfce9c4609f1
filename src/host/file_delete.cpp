// file_delete.cpp - HostForceDelete: removes a file by name.
#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;

extern "C" HOSTRC HostForceDelete(const char *name) {
  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;
  long r = sys(linux::SYS_unlink, path);
  return sys_failed(r) ? rc_from_path(r, path) : HOST_OK;
}
