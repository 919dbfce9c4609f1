// open_core.cpp - the open routine behind _open, _sopen and _creat.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "core/global.h"
#include "io/handles.h"

namespace xrun::io {

namespace {

bool valid_share(int s) { return s == SH_DENYRW || s == SH_DENYWR || s == SH_DENYRD || s == SH_DENYNO; }

unsigned long open_action(int oflag) {
  bool c = oflag & O_CREAT, t = oflag & O_TRUNC, e = oflag & O_EXCL;
  if (c && e) return HOST_ACTION_CREATE_IF_NEW | HOST_ACTION_FAIL_IF_EXISTS;
  if (c && t) return HOST_ACTION_CREATE_IF_NEW | HOST_ACTION_REPLACE_IF_EXISTS;
  if (c) return HOST_ACTION_CREATE_IF_NEW | HOST_ACTION_OPEN_IF_EXISTS;
  if (t) return HOST_ACTION_REPLACE_IF_EXISTS;
  return HOST_ACTION_OPEN_IF_EXISTS;
}

void map_open_error(HOSTRC rc, int oflag) {
  switch (rc) {
    case HOST_FILE_NOT_FOUND:
    case HOST_PATH_NOT_FOUND:
    case HOST_INVALID_NAME: set_errno(ENOENT); break;
    case HOST_TOO_MANY_OPEN_FILES: set_errno(EMFILE); break;
    case HOST_ACCESS_DENIED:
    case HOST_SHARING_VIOLATION:
    case 36:  // sharing buffer exceeded
    case HOST_DEVICE_IN_USE:
    case HOST_DISK_FULL: set_errno(EACCES); break;
    case HOST_OPEN_FAILED:
      set_errno((oflag & O_CREAT) && (oflag & O_EXCL) ? EEXIST : ENOENT);
      break;
    default: set_host_error(rc); break;
  }
}

// A text file opened for update or append that ends in a Ctrl-Z loses that
// byte, so that what is written follows the text. Failures are ignored.
bool trim_final_ctlz(unsigned long h) {
  bool trimmed;
  cut_final_ctlz(h, &trimmed);
  unsigned long pos;
  HostSetFilePtr(h, 0, HOST_SEEK_BEGIN, &pos);
  return trimmed;
}

}  // namespace

int open_handle(const char *path, int oflag, int share, int perm, unsigned long attributes) {
  int access = oflag & O_ACCMODE;
  if ((access != O_WRONLY && access != O_RDWR && access != O_RDONLY) ||
      (access == O_RDONLY && (oflag & (O_CREAT | O_TRUNC))) || !valid_share(share) ||
      ((oflag & O_CREAT) && !(perm & (S_IREAD | S_IWRITE))) ||
      ((oflag & O_TEXT) && (oflag & O_BINARY))) {
    set_errno(EINVAL);
    return -1;
  }
  if (!path || !*path) {
    set_errno(ENOENT);
    return -1;
  }
  bool text = !(oflag & O_BINARY);

  unsigned long mode = access == O_RDONLY ? HOST_ACCESS_READONLY
                       : access == O_RDWR ? HOST_ACCESS_READWRITE
                                          : HOST_ACCESS_WRITEONLY;
  // A text file written at its end is also read: its last byte may be a
  // Ctrl-Z to cut off.
  if (access == O_WRONLY && text && (oflag & O_APPEND)) mode = HOST_ACCESS_READWRITE;
  mode |= (unsigned long)share | HOST_MODE_FAIL_ON_ERROR;
  if (oflag & O_NOINHERIT) mode |= HOST_MODE_NOINHERIT;

  // The mask is read without its lock: a word read is atomic.
  int effective = (oflag & O_CREAT) ? perm & ~(int)core::g_global.umask : S_IWRITE;
  unsigned long attribute = ((effective & S_IWRITE) ? 0 : HOST_ATTR_READONLY) | attributes;

  unsigned long h = 0, action = 0;
  HOSTRC rc;
  for (;;) {
    rc = HostOpen(path, &h, &action, 0, attribute, open_action(oflag), mode, nullptr);
    if (rc != HOST_TOO_MANY_OPEN_FILES || HostSetRelMaxFH(64, nullptr) != 0) break;
  }
  if (rc != 0) {
    map_open_error(rc, oflag);
    return -1;
  }

  unsigned flags = text ? (unsigned)kHandleText : 0u;
  if (oflag & O_APPEND) flags |= kHandleAppend;
  unsigned long type = 0;
  if (HostQueryHandleType(h, &type, nullptr) != 0 || (type & 0xFF) != HOST_HANDTYPE_FILE)
    flags |= kHandleDevice;
  else if (action != HOST_FILE_CREATED && text && (oflag & (O_APPEND | O_RDWR)) &&
           trim_final_ctlz(h))
    flags |= kHandleTrimmed;
  handle_flags_replace((int)h, flags);
  return (int)h;
}

}  // namespace xrun::io
