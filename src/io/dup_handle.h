// dup_handle.h - the copy of a handle shared by _dup and _dup2.
#pragma once

#include "io/handles.h"

namespace xrun::io {

// Copies handle h onto *target (0xFFFFFFFF: a new handle) with its flags.
// 0, or -1 with errno set.
inline int dup_handle(int h, unsigned long *target) {
  unsigned long want = *target;
  HOSTRC rc = HostDupHandle((unsigned long)h, target);
  if (rc == HOST_TOO_MANY_OPEN_FILES && HostSetRelMaxFH(64, nullptr) == 0) {
    *target = want;
    rc = HostDupHandle((unsigned long)h, target);
  }
  if (rc != 0) {
    if (rc == HOST_TOO_MANY_OPEN_FILES)
      set_errno(EMFILE);
    else if (rc == HOST_INVALID_HANDLE || rc == HOST_INVALID_TARGET_HANDLE)
      set_errno(EBADF);
    else
      set_host_error(rc);
    return -1;
  }
  handle_flags_replace((int)*target, handle_flags(h));
  return 0;
}

}  // namespace xrun::io
