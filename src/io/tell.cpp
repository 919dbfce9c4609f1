// tell.cpp - _tell: a handle's current position.
#include <io.h>

#include "io/handles.h"

using namespace xrun::io;

extern "C" long _tell(int handle) {
  unsigned long pos = 0;
  HOSTRC rc = HostSetFilePtr((unsigned long)handle, 0, HOST_SEEK_CURRENT, &pos);
  if (rc == 0) return (long)pos;
  set_handle_error(rc);
  return -1;
}
