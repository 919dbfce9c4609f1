// ftell.cpp - ftell: a stream's position.
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" long __xrun_ftell(FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return -1;
  }
  if (!take_stream(f)) return -1;
  long pos = tell_unlocked(f);
  release_stream(f, "ftell", 1);
  return pos;
}
