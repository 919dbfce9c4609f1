// memory_open.cpp - where the stream layer meets memory files.
//
// Memory files are not part of the library yet: no name belongs to one,
// and a stream that asks to be one cannot be made. A read open finds no
// memory file (ENOFILE), as it would when none of that name exists; any
// other open fails as when the memory file's record cannot be allocated.
// Since no stream is ever of the memory kind, the transfer and positioning
// operations below are never reached; they answer as a memory stream with
// nothing in it would, until the memory-file layer takes their place.
#include <errno.h>

#include "io/stream.h"

namespace xrun::io {

void *check_if_mem(const char *) { return nullptr; }

int open_memory(FILE *f) {
  errno = (f->_access & kRead) ? ENOFILE : ENOMEM;  // "r" and "r+" only read what exists
  return 1;
}

unsigned long memory_read(FILE *f, unsigned char *, unsigned long) {
  f->_flags |= kEof;
  errno = ECTLZ;
  return 0;
}

unsigned long memory_write(FILE *, const unsigned char *, unsigned long) {
  errno = EMEMSTREAM;
  return 0;
}

int memory_seek(FILE *, long, int) {
  errno = EMEMSTREAM;
  return 1;
}

long memory_tell(FILE *) {
  errno = EMEMSTREAM;
  return -1;
}

int memory_getpos(FILE *, fpos_t *) {
  errno = EMEMSTREAM;
  return 1;
}

int memory_setpos(FILE *, const fpos_t *) {
  errno = EMEMSTREAM;
  return 1;
}

int memory_rewind(FILE *) {
  errno = EMEMSTREAM;
  return 1;
}

}  // namespace xrun::io
