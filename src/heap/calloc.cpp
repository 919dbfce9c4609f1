// calloc.cpp - calloc: zeroed allocation from the calling thread's default heap.
#include "core/thread_data.h"
#include "heap/heap.h"

extern "C" void *calloc(size_t count, size_t size) __XRUN_NOTHROW {
  return _ucalloc(xrun::core::thread_data()->heap, count, size);
}
