// handle_errors.cpp - helpers shared by the handle functions.
#include "io/handles.h"

namespace xrun::io {

void set_transfer_error(HOSTRC rc) {
  if (rc == HOST_ACCESS_DENIED || rc == HOST_INVALID_HANDLE || rc == HOST_LOCK_VIOLATION)
    set_errno(EBADF);
  else
    set_host_error(rc);
}

HOSTRC seek_quietly(int h, long offset, unsigned long method, unsigned long *pos) {
  unsigned long dummy;
  return HostSetFilePtr((unsigned long)h, offset, method, pos ? pos : &dummy);
}

}  // namespace xrun::io
