// file.cpp - handle I/O: HostRead and HostWrite.
#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;

namespace {

// EBADF from a handle that is open means it was not opened for this
// direction: access denied, as the host reports it.
HOSTRC transfer_error(unsigned long handle, long r) {
  if (r == -L_EBADF) {
    long fl = sys(NR_fcntl64, handle, L_F_GETFL);
    return sys_failed(fl) ? HOST_INVALID_HANDLE : HOST_ACCESS_DENIED;
  }
  return rc_from(r);
}

}  // namespace

// One read: as many bytes as the object has ready, up to len (0 at the end).
extern "C" HOSTRC HostRead(unsigned long handle, void *buf, unsigned long len,
                           unsigned long *done) {
  if (!done) return HOST_INVALID_PARAMETER;
  *done = 0;
  if (handle > 0x7FFFFFFFul) return HOST_INVALID_HANDLE;
  if (len > 0x7FFFFFFFul) len = 0x7FFFF000ul;
  long r;
  do r = sys(NR_read, handle, buf, len);
  while (r == -L_EINTR);
  if (sys_failed(r)) return transfer_error(handle, r);
  *done = (unsigned long)r;
  return HOST_OK;
}

// Writes everything, unless the object refuses more: a write that fails
// after some bytes went out reports those bytes and success.
extern "C" HOSTRC HostWrite(unsigned long handle, const void *buf, unsigned long len,
                            unsigned long *written) {
  if (!written) return HOST_INVALID_PARAMETER;
  *written = 0;
  if (handle > 0x7FFFFFFFul) return HOST_INVALID_HANDLE;
  const char *p = (const char *)buf;
  while (len > 0) {
    unsigned long chunk = len > 0x40000000ul ? 0x40000000ul : len;
    long r = sys(NR_write, handle, p, chunk);
    if (r == -L_EINTR) continue;
    if (sys_failed(r)) {
      if (*written) return HOST_OK;
      HOSTRC rc = transfer_error(handle, r);
      return rc == HOST_INVALID_PARAMETER ? HOST_WRITE_FAULT : rc;
    }
    if (r == 0) break;
    *written += (unsigned long)r;
    p += r;
    len -= (unsigned long)r;
  }
  return HOST_OK;
}
