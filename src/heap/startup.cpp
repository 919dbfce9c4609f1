// startup.cpp - the runtime heap and the tiled heap: created at start-up
// on 64 KiB of host memory each, growing through host memory objects in
// multiples of 64 KiB.
#include <xrun_host.h>

#include "core/lock.h"
#include "heap/entry.h"
#include "heap/heap.h"
#include "heap/heap_startup.h"

extern "C" {
Heap_t _reg_heap;
}

namespace xrun::heap {

Heap_t g_tiled_heap;
_lock_record g_heap_check_lock;

namespace {

void *g_runtime_initial;
void *g_tiled_initial;

void *host_region(size_t *size, unsigned long flags) {
  uint32_t want = (uint32_t)*size;
  uint32_t rounded = (want + kTile - 1) & ~(kTile - 1);
  if (rounded < want || rounded == 0) return nullptr;
  void *p = nullptr;
  if (HostAllocMem(&p, rounded, flags) != 0) return nullptr;
  *size = rounded;
  return p;
}

void *region_alloc(Heap_t, size_t *size, int *clean) {
  void *p = host_region(size, HOST_PAG_COMMIT | HOST_PAG_READ | HOST_PAG_WRITE);
  if (p) *clean = 1;
  return p;
}

void *tiled_alloc(Heap_t, size_t *size, int *clean) {
  void *p = host_region(size, HOST_PAG_COMMIT | HOST_PAG_READ | HOST_PAG_WRITE | HOST_OBJ_TILE);
  if (p) *clean = 1;
  return p;
}

void release_region_memory(Heap_t, void *p, size_t) { HostFreeMem(p); }

Heap_t make_heap(GetMoreFn alloc, int type, void **initial) {
  size_t size = kTile;
  int clean = 0;
  void *mem = alloc(nullptr, &size, &clean);
  if (!mem) return nullptr;
  Heap_t h = __xrun_ucreate(mem, size, 1, type, alloc, &release_region_memory);
  if (!h) {
    HostFreeMem(mem);
    return nullptr;
  }
  *initial = mem;
  return h;
}

void kill_heap(Heap_t h, void **initial) {
  if (!*initial) return;
  h->magic = kDeadMagic;
  h->magic2 = kDeadMagic;
  HostCloseEvent(h->lock.event);
  HostFreeMem(*initial);
  *initial = nullptr;
}

}  // namespace

int runtime_heap_startup() {
  Heap_t h = make_heap(&region_alloc, _HEAP_REGULAR, &g_runtime_initial);
  if (!h) return 1;
  if (core::lock_create(&g_heap_check_lock, 0, false) != 0) return 1;
  _reg_heap = h;  // every thread's default heap until _udefault
  return 0;
}

int tiled_heap_startup() {
  g_tiled_heap = make_heap(&tiled_alloc, _HEAP_TILED, &g_tiled_initial);
  return g_tiled_heap ? 0 : 1;
}

void runtime_heap_shutdown() {
  if (!g_runtime_initial) return;
  HostCloseEvent(g_heap_check_lock.event);
  kill_heap(_reg_heap, &g_runtime_initial);
}

void tiled_heap_shutdown() { kill_heap(g_tiled_heap, &g_tiled_initial); }

}  // namespace xrun::heap
