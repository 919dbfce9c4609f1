// close_stream.cpp - the close core ("_CloseStream").
#include <errno.h>

#include "io/stream.h"

namespace xrun::io {

int close_stream(FILE *f, bool keep) {
  if (!take_stream(f)) return -1;
  bool ok = true;
  // Whatever a stream still holds for its file goes out first; pipes and
  // devices too, or their last output would be lost.
  if (f->_kind == kKindHandle && f->_buffering != kNone && f->_lastop == kOpWrite)
    ok = _Flush(f) == 0;
  if (ok && f->_kind == kKindHandle) {
    HOSTRC rc = HostClose(f->_handle);
    if (rc == 0 && (f->_sflags & kRemoveOnClose) && f->_name)
      rc = HostForceDelete(f->_name);
    if (rc != 0) {
      stream_failure(f, rc);
      ok = false;
    }
  }
  // Memory streams cannot be opened yet (memory_open.cpp); their close
  // belongs here when they can.
  if (!ok) {
    release_stream(f, "_CloseStream", 1);
    return -1;
  }
  _FreeFCB(f, keep);
  return 0;
}

}  // namespace xrun::io
