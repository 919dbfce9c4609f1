// setmode.cpp - _setmode: switches a handle between text and binary mode.
#include <fcntl.h>
#include <io.h>

#include "io/handles.h"

using namespace xrun::io;

extern "C" int _setmode(int handle, int mode) {
  if (mode != O_TEXT && mode != O_BINARY) {
    set_errno(EINVAL);
    return -1;
  }
  unsigned long type = 0;
  if (HostQueryHandleType((unsigned long)handle, &type, nullptr) != 0) {
    set_errno(EBADF);
    return -1;
  }
  unsigned old = handle_flags(handle);
  unsigned now = old & (kHandleAppend | kHandleEndSeen | kHandleTrimmed);
  if ((type & 0xFF) != HOST_HANDTYPE_FILE) now |= kHandleDevice;
  if (mode == O_TEXT) now |= kHandleText;
  if (handle_flags_replace(handle, now) != 0) {
    set_host_error(HOST_NOT_ENOUGH_MEMORY);
    return -1;
  }
  return (old & kHandleText) ? O_TEXT : O_BINARY;
}
