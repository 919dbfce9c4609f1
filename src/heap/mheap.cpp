// mheap.cpp - _mheap: the heap a block belongs to.
#include "heap/heap.h"

using namespace xrun::heap;

extern "C" Heap_t _mheap(void *p) {
  if (!p || ((uint32_t)p & 15)) return nullptr;
  Heap_t h = heap_of(p);
  if (!h || ((uint32_t)h & 15)) return nullptr;
  return alive(h) ? h : nullptr;
}
