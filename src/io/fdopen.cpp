// fdopen.cpp - _fdopen: a stream on a handle that is already open.
#include <errno.h>
#include <malloc.h>

#include "io/handles.h"
#include "io/stream.h"

using namespace xrun::io;

namespace {

// Whether the access of the mode fits the handle's open state
// ("_Verify_Handle").
bool verify_handle(unsigned long access, unsigned long state, bool appends) {
  unsigned long open = state & 7;  // 0 read-only, 1 write-only, 2 read/write
  bool writable = open == 1 || open == 2, both = open == 2;
  switch (access) {
    case kRead: return open != 1;
    case kWrite: return writable && !appends;
    case kAppend: return writable;
    case kRead | kUpdate:
    case kWrite | kUpdate: return both && !appends;
    case kAppend | kUpdate: return both;
  }
  return false;
}

FILE *open_on_handle(int handle, const char *mode) {
  ModeRecord m;
  if (_Fmprs(mode, &m) != 0) return nullptr;
  if (m.kind == kKindMemory) {
    errno = EOPENMODE;
    return nullptr;
  }
  unsigned long state = 0;
  if (HostQueryHandleState((unsigned long)handle, &state) != 0) {
    errno = EBADF;
    return nullptr;
  }
  NameRecord n;
  name_defaults(&n);
  m.kind = kKindHandle;
  FILE *f = nullptr;
  if (_InitFCB(&f, &n, &m) != 0) return nullptr;
  f->_handle = (unsigned long)handle;

  bool ok = verify_handle(f->_access, state, handle_flags_test(handle, kHandleAppend));
  if (!ok) errno = EBADF;
  if (ok) {
    _test_handle(f);
    if (!(f->_sflags & kDevice)) {
      unsigned long pos;
      HOSTRC rc = HostSetFilePtr(f->_handle, 0,
                                 (f->_access & kAppend) ? HOST_SEEK_END : HOST_SEEK_BEGIN, &pos);
      if (rc != 0) {
        set_host_error(rc);
        ok = false;
      }
    }
  }
  if (ok && f->_buffering != kNone) ok = _InitBuf(f) == 0;
  if (!ok) {
    free_unshared(f);
    return nullptr;
  }
  if (handle_flags_test(handle, kHandleTrimmed)) f->_mflags |= kFinalCtlzCut;
  return f;
}

}  // namespace

extern "C" FILE *__xrun_fdopen(int handle, const char *mode) {
  if (!mode) {
    errno = EOPENMODE;
    return nullptr;
  }
  if (!list_lock()) return nullptr;
  FILE *f = open_on_handle(handle, mode);
  list_unlock("fdopen", 1);
  return f;
}
