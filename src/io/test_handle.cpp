// test_handle.cpp - _test_handle: marks a stream whose handle is a
// character device or a pipe; a character device is line buffered.
#include "io/stream.h"

using namespace xrun::io;

extern "C" void _test_handle(FILE *f) {
  unsigned long type = 0;
  if (HostQueryHandleType(f->_handle, &type, nullptr) != 0) return;
  type &= 0xFF;
  if (type == HOST_HANDTYPE_FILE) return;
  f->_sflags |= kDevice;
  if (type == HOST_HANDTYPE_DEVICE && f->_buffering == kFull) f->_buffering = kLine;
}
