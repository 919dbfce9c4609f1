// _pipe.cpp - _pipe: a pipe's two handles in text (the default) or binary
// mode, kept from child programs with O_NOINHERIT. The size is the pipe's
// buffer in other systems; Linux sizes its pipes itself, so it is not
// used.
#include <fcntl.h>
#include <io.h>

#include "io/handles.h"

extern "C" int _pipe(int *fds, unsigned size, int mode) {
  (void)size;
  if (!fds) {
    xrun::io::set_errno(EFAULT);
    return -1;
  }
  if ((mode & ~(O_TEXT | O_BINARY | O_NOINHERIT)) || (mode & O_TEXT && mode & O_BINARY)) {
    xrun::io::set_errno(EINVAL);
    return -1;
  }
  // Text unless O_BINARY is given, as _open does it.
  return xrun::io::open_pipe(fds, (mode & O_BINARY) ? mode : mode | O_TEXT);
}
