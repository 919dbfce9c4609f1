// malloc.cpp - malloc: allocates from the calling thread's default heap.
#include "core/thread_data.h"
#include "heap/entry.h"
#include "heap/heap.h"

extern "C" void *__xrun_malloc(size_t n) {
  return __xrun_umalloc(xrun::core::thread_data()->heap, n);
}
