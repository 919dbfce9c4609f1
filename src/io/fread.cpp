// fread.cpp - fread: reads whole items from a stream.
#include <errno.h>
#include <string.h>

#include "core/thread_data.h"
#include "io/stream.h"

using namespace xrun::io;

namespace {

// fread makes the checks before reading in its own order.
bool fread_checks(FILE *f) {
  int e = (f->_flags & kError)     ? EERRFLAG
          : !readable(f)           ? ENOREAD
          : f->_lastop == kOpWrite ? EREADAFTERWRITE
                                   : 0;
  if (e) {
    errno = e;
    f->_flags |= kError;
  }
  return e == 0;
}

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
  if (f->_kind == kKindMemory) return memory_read(f, out, n);
  if (!f->_text) {
    // Binary bytes need no conversion: straight into the caller's memory.
    size_t got = 0, k;
    while (got < n && (k = raw_read(f, out + got, n - got)) != 0) got += k;
    return got;
  }
  // Text: raw blocks through the thread's conversion buffer.
  unsigned char *raw = (unsigned char *)xrun::core::conv_buffer();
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

extern "C" size_t __xrun_fread(void *buf, size_t size, size_t count, FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return 0;
  }
  if (size == 0 || count == 0) return 0;
  if (count > (size_t)-1 / size) count = (size_t)-1 / size;
  if (!take_stream(f)) return 0;
  size_t got = 0;
  if (fread_checks(f)) {
    size_t n = size * count;
    unsigned char *out = (unsigned char *)buf;
    while (got < n && f->_npush) out[got++] = f->_push[--f->_npush];
    if (got < n)
      got += f->_buffering != kNone ? read_buffered(f, out + got, n - got)
                                    : read_unbuffered(f, out + got, n - got);
    if (got) f->_lastop = kOpRead;
  }
  release_stream(f, "fread", 1);
  return got / size;
}
