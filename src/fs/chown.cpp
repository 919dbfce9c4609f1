// chown.cpp - chown and fchown: a file's owner and group.
//
// Files here have no owner: the status record gives every file user 0
// and group 0. So asking for those (or -1, "leave it") succeeds and
// changes nothing, and asking for any other owner or group is refused
// with EPERM, as Linux refuses it to an ordinary user.
#include <unistd.h>

#include "fs/fs.h"

using namespace xrun::fs;

namespace {

int own(uid_t owner, gid_t group) {
  if ((owner != 0 && owner != (uid_t)-1) || (group != 0 && group != (gid_t)-1)) {
    set_errno(EPERM);
    return -1;
  }
  return 0;
}

}  // namespace

extern "C" {

int chown(const char *path, uid_t owner, gid_t group) {
  HostFileStatus st;
  if (!path || HostQueryPathInfo(path, HOST_INFO_STANDARD, &st, sizeof st) != 0) {
    set_errno(ENOENT);
    return -1;
  }
  return own(owner, group);
}

int fchown(int handle, uid_t owner, gid_t group) {
  unsigned long type = 0;
  if (HostQueryHandleType((unsigned long)handle, &type, nullptr) != 0) {
    set_errno(EBADF);
    return -1;
  }
  return own(owner, group);
}

}  // extern "C"
