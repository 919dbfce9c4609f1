// pipe.cpp - pipe: a pipe's two handles, binary and inherited by child
// programs, as POSIX pipes are.
#include <fcntl.h>
#include <unistd.h>

#include "io/handles.h"

extern "C" int pipe(int fds[2]) {
  if (!fds) {
    xrun::io::set_errno(EFAULT);
    return -1;
  }
  return xrun::io::open_pipe(fds, O_BINARY);
}
