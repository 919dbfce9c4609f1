// file_open.cpp - HostOpen and HostClose.
//
// An open happens in steps, so that a refused open changes nothing: the
// file is opened (or created exclusively) without truncation, the sharing
// of the other opens is checked, and only then is a replaced file cut. A
// file the open has just made needs no look at what it is.
#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;
using xrun::host::linux::stat64;

namespace {

long open_path(const char *path, unsigned long flags, unsigned long perm) {
  long r;
  do r = sys(SYS_open, path, flags, perm);
  while (r == -E_INTR);
  return r;
}

void close_fd(long fd) { sys(SYS_close, fd); }

}  // namespace

extern "C" HOSTRC HostOpen(const char *name, unsigned long *handle, unsigned long *action,
                           unsigned long size, unsigned long attribute,
                           unsigned long open_action, unsigned long open_mode,
                           void *ext_attrs) {
  if (!handle || !action || ext_attrs) return HOST_INVALID_PARAMETER;
  unsigned long if_exists = open_action & 0x0F, if_new = (open_action >> 4) & 0x0F;
  if ((open_action & ~0xFFul) || if_exists > 2 || if_new > 1 || open_action == 0)
    return HOST_INVALID_PARAMETER;
  unsigned long access = open_mode & 7, share = open_mode & 0x70;
  if (access > 2 || share < 0x10 || share > 0x40) return HOST_INVALID_ACCESS;
  if (open_mode & 0x8000) return HOST_INVALID_PARAMETER;  // whole-device opens

  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;

  unsigned long flags = access | O_NOCTTY | O_LARGEFILE;
  if (open_mode & HOST_MODE_NOINHERIT) flags |= O_CLOEXEC;
  if (open_mode & HOST_MODE_WRITE_THROUGH) flags |= O_DSYNC;
  unsigned long perm = (attribute & HOST_ATTR_READONLY) ? 0444 : 0666;
  if (attribute & HOST_ATTR_PRIVATE) perm &= 0600;

  // The file is created exclusively or opened as it is, so that each open
  // knows whether it made the file. A replace (or create) tries the create
  // first, an open (or create) the open: each guesses the usual case.
  long fd;
  bool existed;
  bool create_first = if_new && if_exists != 1;
  for (int round = 0;; ++round) {
    if (if_exists && !create_first) {
      fd = open_path(path, flags, 0);
      if (!sys_failed(fd)) {
        existed = true;
        break;
      }
      if (fd != -E_NOENT) return rc_from(fd);
      if (!if_new) return parent_dir_exists(path) ? HOST_OPEN_FAILED : HOST_PATH_NOT_FOUND;
    }
    create_first = false;
    if (round == 8) {
      // The name exists and yet cannot be opened: a link to nothing. As on
      // Linux, the open makes the file it points to; a file that someone
      // made there meanwhile is one with contents.
      fd = open_path(path, flags | O_CREAT, perm);
      if (sys_failed(fd)) return rc_from_path(fd, path);
      stat64 st;
      existed = sys_failed(sys(SYS_fstat64, fd, &st)) ||
                (st.st_mode & linux::S_IFMT) != linux::S_IFREG || st.st_size > 0;
      break;
    }
    fd = open_path(path, flags | O_CREAT | O_EXCL, perm);
    if (!sys_failed(fd)) {
      existed = false;
      break;
    }
    if (fd == -E_EXIST) {
      if (!if_exists) return HOST_OPEN_FAILED;
      continue;  // made by someone else meanwhile, or there already: open it
    }
    return fd == -E_NOENT ? HOST_PATH_NOT_FOUND : rc_from(fd);
  }

  if (!existed) {
    // A file this open made is a regular file, not read-only to its maker,
    // and unknown to the process's other opens.
    HOSTRC rc = share_take_new(fd, access, share);
    if (rc == HOST_OK && size) {
      if (access == 0) {
        rc = HOST_ACCESS_DENIED;
      } else {
        uint64_t len = size;
        long r = sys(SYS_ftruncate64, fd, (uint32_t)len, (uint32_t)(len >> 32));
        if (sys_failed(r)) rc = rc_from(r);
      }
    }
    if (rc != HOST_OK) {
      close_fd(fd);
      return rc;
    }
    share_set((unsigned long)fd, share, true);
    *handle = (unsigned long)fd;
    *action = HOST_FILE_CREATED;
    return HOST_OK;
  }

  stat64 st;
  long r = sys(SYS_fstat64, fd, &st);
  HOSTRC rc = sys_failed(r) ? rc_from(r) : HOST_OK;
  uint32_t type = st.st_mode & linux::S_IFMT;
  // Only a regular file has contents to replace; a device is just opened.
  bool replace = if_exists == 2 && type == linux::S_IFREG;
  if (rc == HOST_OK && type == linux::S_IFDIR) rc = HOST_ACCESS_DENIED;
  // The read-only attribute binds everyone, the superuser too.
  if (rc == HOST_OK && type == linux::S_IFREG && !(st.st_mode & S_IWUSR) &&
      (access != 0 || replace))
    rc = HOST_ACCESS_DENIED;
  if (rc == HOST_OK && type == linux::S_IFREG)
    rc = share_take(fd, access, share, st.st_dev, st.st_ino, !(open_mode & HOST_MODE_NOINHERIT));
  if (rc == HOST_OK && replace) {
    if (access == 0) {
      rc = HOST_ACCESS_DENIED;
    } else {
      uint64_t len = size;
      r = sys(SYS_ftruncate64, fd, (uint32_t)len, (uint32_t)(len >> 32));
      if (sys_failed(r)) rc = rc_from(r);
    }
  }
  if (rc != HOST_OK) {
    share_release((unsigned long)fd);
    close_fd(fd);
    return rc;
  }
  share_set((unsigned long)fd, share, type == linux::S_IFREG);
  *handle = (unsigned long)fd;
  *action = replace ? HOST_FILE_REPLACED : HOST_FILE_EXISTED;
  return HOST_OK;
}

extern "C" HOSTRC HostClose(unsigned long handle) {
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  // Forget the sharing first: once closed, the number may be reused.
  share_release(handle);
  share_clear(handle);
  long r = sys(SYS_close, handle);
  if (sys_failed(r) && r != -E_INTR) return r == -E_BADF ? HOST_INVALID_HANDLE : rc_from(r);
  return HOST_OK;
}
