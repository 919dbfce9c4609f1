// freemod.cpp - _freemod: drops a module that _loadmod loaded.
#include <errno.h>
#include <process.h>
#include <xrun_host.h>

extern "C" int _freemod(unsigned long handle) {
  unsigned long rc = HostFreeModule((HMODULE)handle);
  if (rc == 0) return 0;
  errno = EHOSTERR;
  _doserrno = (int)rc;
  return -1;
}
