// handle_backend.cpp - the back end of handle streams (disk files, devices
// and pipes): its table, and its positioning by value, rewinding and
// closing. Reading, writing, flushing, seeking and telling have files of
// their own (handle_read.cpp ... handle_tell.cpp).
#include <errno.h>

#include "io/handles.h"
#include "io/stream.h"

namespace xrun::io {

namespace {

bool handle_getpos(FILE *f, fpos_t *pos) {
  long p = handle_tell(f);
  if (p < 0) return false;
  pos->__pos = p;
  pos->__off = 0;
  return true;
}

bool handle_setpos(FILE *f, const fpos_t *pos) {
  if (_Flush(f) != 0) return false;
  if (pos->__pos < 0) {
    errno = EBADPOSN;
    return false;
  }
  return stream_seek(f, pos->__pos, HOST_SEEK_BEGIN);
}

bool handle_rewind(FILE *f) {
  if (f->_buffering != kNone && _Flush(f) != 0) {
    // What could not be flushed is dropped: rewinding starts afresh.
    f->_ptr = f->_buf;
    f->_count = 0;
  }
  return stream_seek(f, 0, HOST_SEEK_BEGIN);
}

// Whatever a stream still holds for its file goes out first, pipes and
// devices too, or their last output would be lost; then the handle goes,
// whether that worked or not.
bool handle_close(FILE *f) {
  bool ok = true;
  if (f->_buffering != kNone && f->_lastop == kOpWrite && f->_count) {
    unsigned long mine = 0;
    ok = spill(f, &mine);
  }
  // The handle's flags, if _fileno set them, must not outlive it: the
  // next open that gets its number starts from none.
  handle_flags_clear((int)f->_handle);
  HOSTRC rc = HostClose(f->_handle);
  if (rc == 0 && (f->_sflags & kRemoveOnClose) && f->_name) rc = HostForceDelete(f->_name);
  if (rc != 0) {
    if (ok) set_host_error(rc);  // the first failure is the one told
    return false;
  }
  return ok;
}

}  // namespace

const Backend g_handle_backend = {
    kBackendOpen | kBackendBufferable | kBackendHandle,
    nullptr,
    handle_read_char,
    handle_read,
    handle_read_line,
    handle_write,
    handle_put_char,
    handle_flush,
    handle_seek,
    handle_tell,
    handle_getpos,
    handle_setpos,
    handle_rewind,
    handle_close,
};

}  // namespace xrun::io
