// ucreate.cpp - _ucreate: builds a heap on a block of the caller's memory.
#include <string.h>

#include "core/lock.h"
#include "heap/entry.h"
#include "heap/heap.h"

using namespace xrun::heap;

extern "C" Heap_t __xrun_ucreate(void *block, size_t size, int clean, int memtype,
                           void *(*getmore)(Heap_t, size_t *, int *),
                           void (*release)(Heap_t, void *, size_t)) {
  if (!block || size < kControlSize) return nullptr;
  uint32_t a = (uint32_t)block;
  uint32_t start = (a + 15) & ~15u;
  if (start < a || size - kControlSize < start - a) return nullptr;
  size -= start - a;
  bool shared = (memtype & _HEAP_SHARED) != 0;
  int kind = memtype & ~_HEAP_SHARED;
  if (kind != _HEAP_TILED && kind != _HEAP_REGULAR) return nullptr;

  Heap_t h = (Heap_t)start;
  memset(h, 0, kControlSize);
  h->lowest = 0xFFFFFFFFu;
  h->end = 1;
  h->smallest_region = 0xFFFFFFFFu;
  h->getmore = getmore;
  h->release = release;
  h->shared = shared ? 1 : 0;
  h->tiled = kind == _HEAP_TILED ? 1 : 0;
  if (xrun::core::lock_create(&h->lock, shared ? HOST_EVENT_SHARED : 0, false) != 0)
    return nullptr;
  h->lock_present = 1;
  h->magic = kHeapMagic;
  h->magic2 = kHeapMagic;
  if (size > kControlSize) {
    Region *r = add_region_locked(h, (char *)h + kControlSize, (uint32_t)(size - kControlSize), clean);
    if (r) h->builtin = r;
  }
  return h;
}
