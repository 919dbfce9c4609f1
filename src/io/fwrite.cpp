// fwrite.cpp - fwrite: writes whole items to a stream.
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" size_t __xrun_fwrite(const void *buf, size_t size, size_t count, FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return 0;
  }
  if (size == 0 || count == 0) return 0;
  if (count > (size_t)-1 / size) count = (size_t)-1 / size;
  if (!take_stream(f)) return 0;
  size_t done = write_block_unlocked(f, buf, size * count);
  release_stream(f, "fwrite", 1);
  return done / size;
}
