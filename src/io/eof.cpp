// eof.cpp - __eof: whether a handle stands at the end of its file.
#include <io.h>

#include "io/handles.h"

using namespace xrun::io;

namespace {
int fail(HOSTRC rc) {
  set_handle_error(rc);
  return -1;
}
}  // namespace

extern "C" int __eof(int handle) {
  unsigned long h = (unsigned long)handle, here, end, back;
  if (HOSTRC rc = HostSetFilePtr(h, 0, HOST_SEEK_CURRENT, &here)) return fail(rc);
  if (HOSTRC rc = HostSetFilePtr(h, 0, HOST_SEEK_END, &end)) return fail(rc);
  if (here == end) return 1;
  if (HOSTRC rc = HostSetFilePtr(h, (long)here, HOST_SEEK_BEGIN, &back)) return fail(rc);
  return 0;
}
