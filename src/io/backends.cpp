// backends.cpp - the table that gives each stream kind its back end, the
// back end of a closed stream (every operation refused), and the taking
// of a back end's own lock.
#include <errno.h>

#include "io/stream.h"

namespace xrun::io {

namespace {

// Closed streams are refused before any operation is reached (take_stream);
// these answer the same should anything call them all the same.
int closed_char(FILE *) { return refuse_closed(), EOF; }
size_t closed_read(FILE *, unsigned char *, size_t) { return refuse_closed(), 0; }
size_t closed_read_line(FILE *, unsigned char *, size_t, bool *lf) {
  *lf = false;
  return refuse_closed(), 0;
}
size_t closed_write(FILE *, const unsigned char *, size_t) { return refuse_closed(), 0; }
int closed_put_char(FILE *, unsigned char) { return refuse_closed(), EOF; }
bool closed_flush(FILE *) { return refuse_closed(); }
bool closed_seek(FILE *, long, int) { return refuse_closed(); }
long closed_tell(FILE *) { return refuse_closed(), -1L; }
bool closed_getpos(FILE *, fpos_t *) { return refuse_closed(); }
bool closed_setpos(FILE *, const fpos_t *) { return refuse_closed(); }
// A closed stream has nothing left to let go of.
bool closed_close(FILE *) { return true; }

}  // namespace

bool refuse_closed() {
  errno = ESTREAM;
  return false;
}

const Backend g_closed_backend = {
    0,
    nullptr,
    closed_char,
    closed_read,
    closed_read_line,
    closed_write,
    closed_put_char,
    closed_flush,
    closed_seek,
    closed_tell,
    closed_getpos,
    closed_setpos,
    closed_flush,
    closed_close,
};

const Backend *const g_backends[4] = {&g_handle_backend, &g_memory_backend, &g_closed_backend,
                                      &g_closed_backend};

bool take_inner(FILE *f, const Backend *b) {
  if (core::lock_take(b->inner_lock(f))) return true;
  release_stream_lock(f, "take_stream", 1);  // errno stays the take's
  return false;
}

bool held_stream(FILE *f, const char *function, int site) {
  const Backend *b = backend(f);
  if (!stream_open(f)) {
    unlock_stream(f, function, site);
    return refuse_closed();
  }
  return !b->inner_lock || take_inner(f, b);
}

}  // namespace xrun::io
