// directories.cpp - HostCreateDir and HostDeleteDir.
//
// A directory that is not there is a path that is not there (3), whatever
// part of the name is missing.
#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;

namespace {

HOSTRC dir_error(long r) { return r == -E_NOENT ? HOST_PATH_NOT_FOUND : rc_from(r); }

}  // namespace

// New directories get every permission the process's own Linux mask leaves.
extern "C" HOSTRC HostCreateDir(const char *name, void *ext_attrs) {
  if (ext_attrs) return HOST_INVALID_PARAMETER;
  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;
  long r = sys(SYS_mkdir, path, 0777);
  if (r == -E_EXIST) return HOST_ACCESS_DENIED;
  return sys_failed(r) ? dir_error(r) : HOST_OK;
}

extern "C" HOSTRC HostCreatePrivateDir(const char *name) {
  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;
  long r = sys(SYS_mkdir, path, 0700);
  return sys_failed(r) ? dir_error(r) : HOST_OK;
}

extern "C" HOSTRC HostDeleteDir(const char *name) {
  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;
  long r = sys(SYS_rmdir, path);
  return sys_failed(r) ? dir_error(r) : HOST_OK;
}
