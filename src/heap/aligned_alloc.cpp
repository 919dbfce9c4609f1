// aligned_alloc.cpp - aligned_alloc (C11): posix_memalign's block with the
// result and errno of malloc: null with errno EINVAL for an alignment that
// is not a power of two, ENOMEM when there is no room.
#include <errno.h>
#include <stdlib.h>

#include "core/error.h"
#include "heap/entry.h"

extern "C" void *__xrun_aligned_alloc(size_t align, size_t n) {
  if (align == 1 || align == 2) align = sizeof(void *);  // met by every block
  void *p = nullptr;
  int rc = __xrun_posix_memalign(&p, align, n);
  if (rc) {
    xrun::core::set_errno(rc);
    return nullptr;
  }
  return p;
}
