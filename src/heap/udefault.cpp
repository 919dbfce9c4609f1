// udefault.cpp - _udefault: the calling thread's default heap.
#include "core/thread_data.h"
#include "heap/entry.h"
#include "heap/heap.h"

using namespace xrun::heap;

extern "C" Heap_t __xrun_udefault(Heap_t h) {
  _thread_data *d = xrun::core::thread_data();
  Heap_t previous = d->heap;
  if (!h) return previous;
  if (!alive(h)) return nullptr;
  d->heap = h;
  return previous;
}
