// malloc.cpp - malloc: allocates from the calling thread's default heap.
#include "core/thread_data.h"
#include "heap/heap.h"

extern "C" void *malloc(size_t n) __XRUN_NOTHROW {
  return _umalloc(xrun::core::thread_data()->heap, n);
}
