// memory_open.cpp - where the stream layer meets memory files.
//
// Memory files are not part of the library yet: no name belongs to one,
// and a stream that asks to be one cannot be made. A read open finds no
// memory file (ENOFILE), as it would when none of that name exists; any
// other open fails as when the memory file's record cannot be allocated.
#include <errno.h>

#include "io/stream.h"

namespace xrun::io {

void *check_if_mem(const char *) { return nullptr; }

int open_memory(FILE *f) {
  errno = (f->_access & kRead) ? ENOFILE : ENOMEM;  // "r" and "r+" only read what exists
  return 1;
}

}  // namespace xrun::io
