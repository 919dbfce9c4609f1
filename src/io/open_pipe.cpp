// open_pipe.cpp - the two handles of a new pipe with their handle flags,
// for pipe, _pipe and popen.
#include <fcntl.h>

#include "io/handles.h"

namespace xrun::io {

int open_pipe(int fds[2], int oflag) {
  unsigned long r = 0, w = 0;
  HOSTRC rc = HostCreatePipe(&r, &w, (oflag & O_NOINHERIT) ? HOST_MODE_NOINHERIT : 0);
  if (rc != HOST_OK) {
    if (rc == HOST_TOO_MANY_OPEN_FILES) set_errno(EMFILE);
    else if (rc == HOST_NOT_ENOUGH_MEMORY) set_errno(ENOMEM);
    else set_host_error(rc);
    return -1;
  }
  unsigned flags = kHandleDevice | ((oflag & O_TEXT) ? kHandleText : 0u);
  if (r > (unsigned long)kMaxHandle || w > (unsigned long)kMaxHandle ||
      handle_flags_replace((int)r, flags) != 0 || handle_flags_replace((int)w, flags) != 0) {
    handle_flags_clear((int)r);
    handle_flags_clear((int)w);
    HostClose(r);
    HostClose(w);
    set_errno(r > (unsigned long)kMaxHandle || w > (unsigned long)kMaxHandle ? EMFILE : ENOMEM);
    return -1;
  }
  fds[0] = (int)r;
  fds[1] = (int)w;
  return 0;
}

}  // namespace xrun::io
