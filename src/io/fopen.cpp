// fopen.cpp - fopen: opens a stream by name.
#include <errno.h>

#include "io/stream.h"

using namespace xrun::io;

extern "C" FILE *__xrun_fopen(const char *path, const char *mode) {
  if (!path || !*path) {
    errno = EFILENAME;
    return nullptr;
  }
  if (!mode) {
    errno = EOPENMODE;
    return nullptr;
  }
  if (!list_lock()) return nullptr;
  ModeRecord m;
  FILE *f = _Fmprs(mode, &m) == 0 ? open_stream(path, &m, false, nullptr) : nullptr;
  list_unlock("fopen", 1);
  return f;
}
