// file.cpp - handle I/O.
#include "host/host.h"

using namespace xrun::host;
using namespace xrun::host::linux;

extern "C" HOSTRC HostWrite(unsigned long handle, const void *buf, unsigned long len,
                            unsigned long *written) {
  if (!written) return HOST_INVALID_PARAMETER;
  *written = 0;
  const char *p = (const char *)buf;
  while (len > 0) {
    long r = sys(SYS_write, handle, p, len);
    if (r == -E_INTR) continue;
    if (sys_failed(r)) {
      if (*written) return HOST_OK;
      switch (-r) {
        case E_BADF: return HOST_INVALID_HANDLE;
        case E_NOSPC: return 112;  // disk full
        case E_ACCES: return HOST_ACCESS_DENIED;
        default: return 29;        // write fault
      }
    }
    if (r == 0) break;
    *written += (unsigned long)r;
    p += r;
    len -= (unsigned long)r;
  }
  return HOST_OK;
}
