// handle_read.cpp - reading in the handle back end: the raw read of a
// handle (with the signal guard and the Ctrl-Z rules), refilling the
// buffer, line-end conversion on delivery, and the back end's character
// and block reads.
#include <errno.h>
#include <setjmp.h>
#include <string.h>

#include "core/interruptible.h"
#include "core/thread_data.h"
#include "io/handles.h"
#include "io/stream.h"

namespace xrun::io {

void stream_failure(FILE *f, HOSTRC rc) {
  f->_flags |= kError;
  set_host_error(rc);
}

HOSTRC host_read_guarded(unsigned long handle, void *buf, unsigned long n, unsigned long *got) {
  HostBeginBlockingCall();
  core::InterruptibleRegistration r;
  r.reg.prev = nullptr;
  r.reg.handler = &__crt_interruptible;
  // A signal deferred during the read jumps back here; the jump has taken
  // the registration off the chain.
  if (setjmp(r.jump) != 0) {
    *got = 0;
    return HOST_INTERRUPT;
  }
  HostSetExceptionHandler(&r.reg);
  HOSTRC rc = HostRead(handle, buf, n, got);
  HostUnsetExceptionHandler(&r.reg);
  return rc;
}

namespace {

void at_end(FILE *f) {
  f->_flags |= kEof;
  errno = ECTLZ;
}

// Converts raw bytes from src into out: a carriage return followed by a
// line feed gives one line feed, every other byte stays as it is. Stops
// when out holds `room` bytes, after a line feed when `line` (then *lf), or
// before a carriage return that is the last raw byte, whose pair cannot be
// told yet.
unsigned long convert_run(const unsigned char *&src, unsigned long &avail, unsigned char *out,
                          unsigned long room, bool line, bool *lf) {
  unsigned long made = 0;
  while (made < room && avail) {
    unsigned long span = avail < room - made ? avail : room - made;
    const unsigned char *cr = (const unsigned char *)memchr(src, '\r', span);
    unsigned long plain = cr ? (unsigned long)(cr - src) : span;
    if (line) {
      if (const unsigned char *nl = (const unsigned char *)memchr(src, '\n', plain)) {
        unsigned long k = (unsigned long)(nl - src) + 1;
        memcpy(out + made, src, k);
        src += k;
        avail -= k;
        *lf = true;
        return made + k;
      }
    }
    memcpy(out + made, src, plain);
    src += plain;
    avail -= plain;
    made += plain;
    if (!cr) continue;
    if (avail < 2) break;
    if (src[1] == '\n') {
      out[made++] = '\n';
      src += 2;
      avail -= 2;
      if (line) {
        *lf = true;
        break;
      }
    } else {
      out[made++] = '\r';
      ++src;
      --avail;
    }
  }
  return made;
}

// A carriage return has just been taken with nothing after it in hand:
// the next raw byte decides. A line feed completes the pair; any other
// byte is held over; at the end of the file the carriage return stands
// alone and the end is not reported yet. '\n', '\r', or EOF on an error.
int after_cr(FILE *f) {
  unsigned char b;
  int saved = errno;
  if (raw_read(f, &b, 1) == 1) {
    if (b == '\n') return '\n';
    f->_held = b;
    return '\r';
  }
  if (f->_flags & kError) return EOF;
  f->_flags &= ~kEof;
  errno = saved;
  return '\r';
}

}  // namespace

void flush_line_buffered(FILE *reader) {
  // Tried, never waited for: the caller holds the reader's lock, which
  // comes after the stream-list lock and beside the others in the lock
  // order. A stream another thread holds is in that thread's hands, and a
  // busy list is being walked by someone who flushes or closes.
  _lock_record *list = &core::g_global.stream_list_lock;
  if (_RequestSem(list, 0) != 0) return;
  for (FILE *p = core::g_global.stream_list; p; p = p->_next) {
    if (p == reader || p->_buffering != kLine || p->_lastop != kOpWrite || !stream_open(p)) continue;
    if (!caller_holds(p) && _RequestSem(stream_lock(p), 0) != 0) continue;
    if (p->_lastop == kOpWrite && p->_count) _Flush(p);
    unlock_stream(p, "flush_line_buffered", 1);
  }
  core::lock_release(list, "flush_line_buffered", 2);
}

unsigned long raw_read(FILE *f, unsigned char *dst, unsigned long n) {
  unsigned long got = 0;
  if (n == 0) return 0;
  if (f->_held != -1) {
    dst[got++] = (unsigned char)f->_held;
    f->_held = -1;
    if (got == n) return got;
  }
  if (f->_mflags & kEndSeen) {
    if (got == 0) at_end(f);
    return got;
  }
  unsigned char *p = dst + got;
  unsigned long want = n - got, done = 0;
  // Input that a line-buffered or unbuffered stream asks the host for (a
  // terminal waiting for its user, most often) is preceded by the waiting
  // output of every line-buffered stream: the prompt shows before the read.
  if (f->_buffering != kFull) flush_line_buffered(f);
  if (HOSTRC rc = host_read_guarded(f->_handle, p, want, &done)) {
    stream_failure(f, rc);
    return 0;
  }
  if (got + done == 0) {
    at_end(f);
    return 0;
  }
  if (!f->_text || done == 0) return got + done;

  if (f->_sflags & kDevice) {
    // A Ctrl-Z from a device ends its data for good.
    if (const void *z = memchr(p, kCtlZ, done)) {
      done = (unsigned long)((const unsigned char *)z - p);
      f->_mflags |= kEndSeen;
      if (got + done == 0) at_end(f);
    }
    return got + done;
  }

  if (!(f->_mflags & kFinalCtlzCut) && p[done - 1] == kCtlZ) {
    // Only a Ctrl-Z that is the file's last byte ends the data.
    bool ends = done < want;
    if (!ends) {
      unsigned char next;
      unsigned long more = 0;
      if (HOSTRC rc = host_read_guarded(f->_handle, &next, 1, &more)) {
        stream_failure(f, rc);
        return 0;
      }
      ends = more == 0;
      if (!ends && !stream_seek(f, -1, HOST_SEEK_CURRENT)) return 0;
    }
    if (ends) {
      if (got + done == 1) {
        at_end(f);
        return 0;
      }
      // Left out now; the next read meets it alone and ends there.
      if (!stream_seek(f, -1, HOST_SEEK_CURRENT)) return 0;
      --done;
    }
  }
  return got + done;
}

bool fill_buffer(FILE *f) {
  unsigned long n = f->_bufsize < kConvSize ? f->_bufsize : kConvSize;
  unsigned long got = raw_read(f, f->_buf, n);
  f->_ptr = f->_buf;
  if (f->_text && got > 1 && f->_buf[got - 1] == '\r') {
    f->_held = '\r';
    --got;
  }
  f->_count = got;
  return got != 0;
}

unsigned long take_buffered(FILE *f, unsigned char *out, unsigned long n, bool line, bool *lf) {
  unsigned long made = 0;
  *lf = false;
  while (made < n) {
    if (f->_count == 0 && !fill_buffer(f)) break;
    if (!f->_text) {
      unsigned long span = f->_count < n - made ? f->_count : n - made;
      if (line) {
        if (const unsigned char *nl = (const unsigned char *)memchr(f->_ptr, '\n', span)) {
          span = (unsigned long)(nl - f->_ptr) + 1;
          *lf = true;
        }
      }
      memcpy(out + made, f->_ptr, span);
      f->_ptr += span;
      f->_count -= span;
      made += span;
      if (*lf) break;
      continue;
    }
    const unsigned char *src = f->_ptr;
    unsigned long avail = f->_count;
    made += convert_run(src, avail, out + made, n - made, line, lf);
    f->_ptr = (unsigned char *)src;
    f->_count = avail;
    if (*lf || made == n) break;
    if (avail == 1) {
      // The buffer ends in a carriage return (a one-byte refill).
      ++f->_ptr;
      f->_count = 0;
      int c = after_cr(f);
      if (c == EOF) break;
      out[made++] = (unsigned char)c;
      if (line && c == '\n') {
        *lf = true;
        break;
      }
    }
  }
  return made;
}

unsigned long convert_block(FILE *f, unsigned char *out, const unsigned char *raw, unsigned long n) {
  if (n > 1 && raw[n - 1] == '\r') {
    f->_held = '\r';
    --n;
  }
  const unsigned char *src = raw;
  unsigned long avail = n;
  bool lf;
  unsigned long made = convert_run(src, avail, out, n, false, &lf);
  if (avail == 1) {
    int c = after_cr(f);
    if (c != EOF) out[made++] = (unsigned char)c;
  }
  return made;
}

int handle_read_char(FILE *f) {
  int c;
  if (f->_buffering == kNone) {
    unsigned char b;
    if (raw_read(f, &b, 1) != 1) return EOF;
    return b == '\r' && f->_text ? after_cr(f) : b;
  }
  if (f->_count == 0 && !fill_buffer(f)) return EOF;
  c = *f->_ptr++;
  --f->_count;
  if (c == '\r' && f->_text) {
    if (f->_count == 0) return after_cr(f);
    if (*f->_ptr == '\n') {
      c = '\n';
      ++f->_ptr;
      --f->_count;
    }
  }
  return c;
}

namespace {

size_t read_buffered(FILE *f, unsigned char *out, size_t n) {
  if (f->_text) {
    bool lf;
    return take_buffered(f, out, n, false, &lf);
  }
  size_t got = 0;
  while (got < n) {
    if (f->_count == 0) {
      // Whole buffers' worth go straight into the caller's memory, in one
      // raw read.
      size_t rest = n - got;
      if (rest >= f->_bufsize) {
        size_t k = raw_read(f, out + got, rest - rest % f->_bufsize);
        if (k == 0) break;
        got += k;
        continue;
      }
      if (!fill_buffer(f)) break;
    }
    size_t k = f->_count < n - got ? f->_count : n - got;
    memcpy(out + got, f->_ptr, k);
    f->_ptr += k;
    f->_count -= k;
    got += k;
  }
  return got;
}

size_t read_unbuffered(FILE *f, unsigned char *out, size_t n) {
  if (!f->_text) {
    // Binary bytes need no conversion: straight into the caller's memory.
    size_t got = 0, k;
    while (got < n && (k = raw_read(f, out + got, n - got)) != 0) got += k;
    return got;
  }
  // Text: raw blocks through the thread's conversion buffer.
  unsigned char *raw = (unsigned char *)core::conv_buffer();
  size_t got = 0;
  while (got < n) {
    unsigned long want = n - got < kConvSize ? n - got : kConvSize;
    unsigned long k = raw_read(f, raw, want);
    if (k == 0) break;
    got += convert_block(f, out + got, raw, k);
  }
  return got;
}

}  // namespace

size_t handle_read(FILE *f, unsigned char *out, size_t n) {
  return f->_buffering != kNone ? read_buffered(f, out, n) : read_unbuffered(f, out, n);
}

}  // namespace xrun::io
