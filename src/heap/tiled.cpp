// tiled.cpp - the functions of the tiled heap, whose memory 16-bit code can
// address.
#include "heap/entry.h"
#include "heap/heap.h"
#include "heap/heap_startup.h"

using namespace xrun::heap;

extern "C" {

void *__xrun_tmalloc(size_t n) { return __xrun_umalloc(g_tiled_heap, n); }

void *__xrun_tcalloc(size_t count, size_t size) {
  return __xrun_ucalloc(g_tiled_heap, count, size);
}

void *__xrun_trealloc(void *p, size_t n) { return p ? __xrun_realloc(p, n) : __xrun_tmalloc(n); }

void __xrun_tfree(void *p) { __xrun_free(p); }

int __xrun_theapmin(void) { return __xrun_uheapmin(g_tiled_heap); }

}  // extern "C"
