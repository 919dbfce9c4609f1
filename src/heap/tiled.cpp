// tiled.cpp - the functions of the tiled heap, whose memory 16-bit code can
// address.
#include "heap/heap.h"
#include "heap/heap_startup.h"

using namespace xrun::heap;

extern "C" {

void *_tmalloc(size_t n) { return _umalloc(g_tiled_heap, n); }

void *_tcalloc(size_t count, size_t size) { return _ucalloc(g_tiled_heap, count, size); }

void *_trealloc(void *p, size_t n) { return p ? realloc(p, n) : _tmalloc(n); }

void _tfree(void *p) { free(p); }

int _theapmin(void) { return _uheapmin(g_tiled_heap); }

}  // extern "C"
