// calloc.cpp - calloc: zeroed allocation from the calling thread's default heap.
#include "core/thread_data.h"
#include "heap/entry.h"
#include "heap/heap.h"

extern "C" void *__xrun_calloc(size_t count, size_t size) {
  return __xrun_ucalloc(xrun::core::thread_data()->heap, count, size);
}
