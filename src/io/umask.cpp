// umask.cpp - _umask: swaps the file-creation mask under its lock.
#include <sys/stat.h>
#include <xrun.h>

#include "core/global.h"
#include "io/handles.h"

using namespace xrun::io;
using xrun::core::g_global;

extern "C" int __xrun_umask(int mask) {
  if (mask != S_IWRITE && mask != S_IREAD && mask != (S_IREAD | S_IWRITE)) {
    set_errno(EINVAL);
    return -1;
  }
  if (unsigned long rc = _RequestSem(&g_global.umask_lock, -1)) {
    set_host_error(rc);
    return -1;
  }
  int old = (int)g_global.umask;
  g_global.umask = (unsigned long)mask;
  if (_ReleaseSem(&g_global.umask_lock) != 0) _internal_err("_umask", 1);
  return old;
}
