// uopen.cpp - _uopen and _uclose: a process other than the creator of a
// shared heap opens the event behind the heap's lock before it uses the
// heap, and closes it when done.
#include "core/lock.h"
#include "heap/heap.h"
#include "heap/heap_startup.h"

using namespace xrun::heap;

namespace {
bool refused(Heap_t h) { return !h || !alive(h) || h == _reg_heap || h == g_tiled_heap; }
}  // namespace

extern "C" int _uopen(Heap_t h) {
  if (refused(h)) return -1;
  if (!h->shared || !h->lock_present) return 0;
  return (int)xrun::core::lock_open(&h->lock);
}

extern "C" int _uclose(Heap_t h) {
  if (refused(h)) return -1;
  if (!h->shared || !h->lock_present) return 0;
  return (int)xrun::core::lock_close(&h->lock);
}
