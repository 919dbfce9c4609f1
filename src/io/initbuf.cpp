// initbuf.cpp - _InitBuf: gives a stream a buffer of its buffer size.
#include <errno.h>
#include <malloc.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" int _InitBuf(FILE *f) {
  unsigned char *b = (unsigned char *)malloc(f->_bufsize ? f->_bufsize : 1);
  if (!b) {
    errno = ENOMEM;
    return 1;
  }
  f->_buf = f->_ptr = b;
  f->_count = 0;
  return 0;
}
