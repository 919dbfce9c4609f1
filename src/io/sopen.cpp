// sopen.cpp - _sopen: opens a file by name with a sharing value.
#include <io.h>
#include <fcntl.h>
#include <stdarg.h>

#include "io/handles.h"

extern "C" int _sopen(const char *path, int oflag, int shflag, ...) {
  int perm = 0;
  if (oflag & O_CREAT) {
    va_list ap;
    va_start(ap, shflag);
    perm = va_arg(ap, int);
    va_end(ap);
  }
  return xrun::io::open_handle(path, oflag, shflag, perm);
}
