// flush.cpp - the flush core _Flush (the caller holds the stream lock) and
// the output conversion through which every write to a handle goes.
#include <errno.h>

#include "core/thread_data.h"
#include "io/stream.h"

namespace xrun::io {

namespace {

void stream_failure(FILE *f, HOSTRC rc) {
  f->_flags |= kError;
  errno = EHOSTERR;
  _doserrno = (int)rc;
}

// One host write of n bytes: false (the stream marked) when not all went.
bool host_write(FILE *f, const unsigned char *p, unsigned long n) {
  unsigned long done = 0;
  HOSTRC rc = HostWrite(f->_handle, p, n, &done);
  if (rc == 0 && done == n) return true;
  stream_failure(f, rc ? rc : HOST_WRITE_FAULT);
  return false;
}

}  // namespace

unsigned long write_out(FILE *f, const unsigned char *data, unsigned long n) {
  if ((f->_access & kAppend) && !(f->_sflags & kDevice)) {
    unsigned long pos;
    if (HOSTRC rc = HostSetFilePtr(f->_handle, 0, HOST_SEEK_END, &pos)) {
      stream_failure(f, rc);
      return 0;
    }
  }
  if (!f->_text) return host_write(f, data, n) ? n : 0;

  // Text: line feeds become carriage return and line feed on the way
  // through the thread's conversion buffer. `done` counts the source bytes
  // already written.
  unsigned char *conv = (unsigned char *)core::conv_buffer();
  unsigned long used = 0, done = 0;
  for (unsigned long i = 0; i < n; ++i) {
    if (used + 2 > core::kConvBufferSize) {
      if (!host_write(f, conv, used)) return done;
      done = i;
      used = 0;
    }
    if (data[i] == '\n') conv[used++] = '\r';
    conv[used++] = data[i];
  }
  if (used && !host_write(f, conv, used)) return done;
  return n;
}

}  // namespace xrun::io

using namespace xrun::io;

extern "C" int _Flush(FILE *f) {
  if (f->_flags & kError) {
    errno = EERRFLAG;
    return 1;
  }
  if (f->_buffering != kNone) {
    if (f->_lastop == kOpRead) {
      // Give the unread bytes back to the file.
      f->_npush = 0;
      long back = (long)f->_count + (f->_held != -1 ? 1 : 0);
      if (f->_text)
        for (unsigned long i = 0; i < f->_count; ++i) back += f->_ptr[i] == '\n';
      f->_held = -1;
      if (back && !(f->_sflags & kDevice)) {
        unsigned long pos;
        if (HOSTRC rc = HostSetFilePtr(f->_handle, -back, HOST_SEEK_CURRENT, &pos)) {
          errno = EHOSTERR;
          _doserrno = (int)rc;
          return 1;
        }
      }
      f->_mflags &= ~kEndSeen;
    } else if (f->_lastop == kOpWrite && f->_count) {
      unsigned long n = f->_count;
      bool ok = write_out(f, f->_buf, n) == n;
      f->_ptr = f->_buf;
      f->_count = 0;
      if (!ok) return 1;
    }
  } else {
    f->_npush = 0;
  }
  f->_ptr = f->_buf;
  f->_count = 0;
  f->_lastop = kOpFlushed;
  return 0;
}
