// filelength.cpp - _filelength: the size of a handle's file.
#include <io.h>

#include "io/handles.h"

using namespace xrun::io;

extern "C" long _filelength(int handle) {
  unsigned long h = (unsigned long)handle, pos;
  HostFileStatus st;
  HOSTRC rc = HostSetFilePtr(h, 0, HOST_SEEK_CURRENT, &pos);
  if (rc == 0) rc = HostFlushBuffers(h);
  if (rc == 0) rc = HostQueryFileInfo(h, HOST_INFO_STANDARD, &st, sizeof st);
  if (rc == 0) return (long)st.size;
  set_handle_error(rc);
  return -1;
}
