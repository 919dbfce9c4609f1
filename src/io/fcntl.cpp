// fcntl.cpp - fcntl: a copy of a handle at or above a number, the handle's
// inheritance flag and its status flags, with the library's flag values.
#include <fcntl.h>
#include <stdarg.h>

#include "io/handles.h"

namespace {

using xrun::io::set_errno;

int copy_above(int h, int lowest) {
  using namespace xrun::io;
  if (lowest < 0 || lowest > kMaxHandle) return set_errno(EINVAL), -1;
  unsigned long target = 0;
  HOSTRC rc = HostDupHandleAbove((unsigned long)h, (unsigned long)lowest, &target);
  if (rc == HOST_TOO_MANY_OPEN_FILES && HostSetRelMaxFH(64, nullptr) == 0)
    rc = HostDupHandleAbove((unsigned long)h, (unsigned long)lowest, &target);
  if (rc != 0) {
    if (rc == HOST_TOO_MANY_OPEN_FILES) set_errno(EMFILE);
    else if (rc == HOST_INVALID_HANDLE) set_errno(EBADF);
    else if (rc == HOST_INVALID_TARGET_HANDLE) set_errno(EINVAL);
    else set_host_error(rc);
    return -1;
  }
  handle_flags_replace((int)target, handle_flags(h));
  return (int)target;
}

}  // namespace

extern "C" int fcntl(int handle, int command, ...) {
  using namespace xrun::io;
  unsigned long state = 0;
  if (handle < 0 || HostQueryHandleState((unsigned long)handle, &state) != 0)
    return set_errno(EBADF), -1;
  int arg = 0;
  if (command == F_DUPFD || command == F_SETFD || command == F_SETFL) {
    va_list ap;
    va_start(ap, command);
    arg = va_arg(ap, int);
    va_end(ap);
  }
  switch (command) {
    case F_DUPFD:
      return copy_above(handle, arg);
    case F_GETFD:
      return (state & HOST_MODE_NOINHERIT) ? FD_CLOEXEC : 0;
    case F_SETFD: {
      HOSTRC rc = HostSetHandleState((unsigned long)handle,
                                     (arg & FD_CLOEXEC) ? HOST_MODE_NOINHERIT : 0);
      if (rc == HOST_INVALID_PARAMETER) return set_errno(EINVAL), -1;
      if (rc != 0) return set_errno(EBADF), -1;
      return 0;
    }
    case F_GETFL: {
      static const int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
      unsigned flags = handle_flags(handle);
      int r = kAccess[(state & 7) > 2 ? 2 : (state & 7)];
      if (flags & kHandleAppend) r |= O_APPEND;
      r |= (flags & kHandleText) ? O_TEXT : O_BINARY;
      if (state & HOST_MODE_NOINHERIT) r |= O_NOINHERIT;
      return r;
    }
    case F_SETFL: {
      unsigned flags = handle_flags(handle);
      flags = (arg & O_APPEND) ? (flags | kHandleAppend) : (flags & ~kHandleAppend);
      if (handle_flags_replace(handle, flags) != 0) return set_errno(EBADF), -1;
      return 0;
    }
    default:
      return set_errno(EINVAL), -1;
  }
}
