// creat.cpp - _creat: creates or empties a file for reading and writing.
#include <io.h>
#include <fcntl.h>

#include "io/handles.h"

extern "C" int _creat(const char *path, int pmode) {
  return xrun::io::open_handle(path, O_RDWR | O_CREAT | O_TRUNC | O_TEXT, SH_DENYWR, pmode);
}
