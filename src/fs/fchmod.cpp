// fchmod.cpp - fchmod: makes an open file read-only or writable.
//
// A file here has one permission, the read-only attribute, which _chmod
// sets by name. fchmod takes a whole POSIX mode, as stat gives it back:
// the file becomes read-only unless the mode holds S_IWRITE (S_IWUSR);
// the type bits and the other permission bits have no meaning here.
#include <sys/stat.h>

#include "fs/fs.h"

using namespace xrun::fs;

extern "C" int fchmod(int handle, mode_t mode) {
  if ((unsigned)mode > 0xFFFFu) {  // more than the type and permission bits
    set_errno(EINVAL);
    return -1;
  }
  unsigned long h = (unsigned long)handle, type = 0;
  if (HostQueryHandleType(h, &type, nullptr) != 0) {
    set_errno(EBADF);
    return -1;
  }
  // A device or a pipe has no attribute to change (POSIX answers EINVAL
  // for a pipe).
  if ((type & 0xFF) != HOST_HANDTYPE_FILE) {
    set_errno(EINVAL);
    return -1;
  }
  HostFileStatusExact info;
  if (HostQueryFileInfo(h, HOST_INFO_EXACT, &info, sizeof info) != 0) {
    set_errno(EBADF);
    return -1;
  }
  if (mode & S_IWRITE)
    info.attributes &= ~HOST_ATTR_READONLY;
  else
    info.attributes |= HOST_ATTR_READONLY;
  info.create = info.access = info.write = HOST_TIME_NONE;  // times stay
  if (HOSTRC rc = HostSetFileInfo(h, HOST_INFO_EXACT, &info, sizeof info)) {
    set_host_error(rc);
    return -1;
  }
  return 0;
}
