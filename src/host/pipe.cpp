// pipe.cpp - HostCreatePipe: the two ends of a Linux pipe as handles.
#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;

extern "C" HOSTRC HostCreatePipe(unsigned long *read_end, unsigned long *write_end,
                                 unsigned long mode) {
  if (!read_end || !write_end || (mode & ~(unsigned long)HOST_MODE_NOINHERIT))
    return HOST_INVALID_PARAMETER;
  int32_t fds[2] = {-1, -1};
  // Both ends come into being with their inheritance already set, so that
  // a child started by another thread meanwhile cannot take them along.
  long r = sys(SYS_pipe2, fds, (mode & HOST_MODE_NOINHERIT) ? (long)O_CLOEXEC : 0L);
  if (sys_failed(r)) return rc_from(r);
  *read_end = (unsigned long)fds[0];
  *write_end = (unsigned long)fds[1];
  return HOST_OK;
}
