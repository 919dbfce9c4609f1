// fclose.cpp - fclose: closes a stream and releases it.
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" int __xrun_fclose(FILE *f) {
  if (!f) {
    errno = ESTREAM;
    return -1;
  }
  if (!list_lock()) return -1;
  int r = list_contains(f) ? close_stream(f, false) : -1;
  list_unlock("fclose", 1);
  return r;
}
