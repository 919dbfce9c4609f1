// aligned.cpp - posix_memalign and aligned_alloc: blocks of the calling
// thread's default heap whose address is a multiple of a power of two.
//
// Every block is 16-byte aligned already. For a larger alignment an
// ordinary block with room to spare is taken and cut so that an ordinary
// block starts just below an aligned address: the bytes in front go back
// to the free tree as an internal block, and so does a tail the request
// does not need. What is handed out is then a plain ordinary block, which
// free, realloc and _msize treat like any other.
#include <errno.h>
#include <stdlib.h>

#include "core/thread_data.h"
#include "heap/entry.h"
#include "heap/heap.h"

using namespace xrun::heap;

namespace {

bool power_of_two(size_t a) { return a && !(a & (a - 1)); }

// Gives the bytes [start, start + length) of an allocated block back to the
// tree as an internal block; length is a multiple of 16, at least 16.
void give_back(Heap_t h, char *start, uint32_t length) {
  InternalHeader *ih = (InternalHeader *)start;
  ih->size = length - 8;
  ih->heap = h;
  h->internal = 1;
  free_internal_locked(h, ih + 1);
  h->internal = 0;
}

// An ordinary block of n bytes at an address that is a multiple of align
// (a power of two above 16), cut from a larger one; null when the heap
// cannot give it (errno ENOMEM).
void *alloc_aligned_locked(Heap_t h, uint32_t n, uint32_t align) {
  uint32_t want = n + align;
  if (want < n || !ordinary_size(want)) return nullptr;
  char *user = (char *)alloc_locked(h, want, false);
  if (!user) return nullptr;
  BlockHeader *old = (BlockHeader *)user - 1;
  uint32_t c = ordinary_size(want);
  char *aligned = (char *)(((uint32_t)user + align - 1) & ~(align - 1));
  uint32_t front = (uint32_t)(aligned - user);
  BlockHeader *bh = old;
  if (front) {
    // The new block is the newest, as the old one was: it takes its place
    // at the head of the allocated-block list.
    BlockHeader *older = old->older;
    bh = (BlockHeader *)aligned - 1;
    bh->newer = nullptr;
    bh->older = older;
    bh->heap = h;
    if (older) older->newer = bh;
    h->newest = bh;
    give_back(h, (char *)old, front);
  }
  bh->size = n;
  uint32_t keep = ordinary_size(n);
  uint32_t tail = c - front - keep;
  if (tail >= 16) give_back(h, (char *)bh + keep, tail);
  return aligned;
}

}  // namespace

extern "C" int __xrun_posix_memalign(void **out, size_t align, size_t n) {
  if (!power_of_two(align) || align < sizeof(void *)) return EINVAL;
  if (n == 0) {
    *out = nullptr;  // as malloc(0) gives
    return 0;
  }
  void *p = nullptr;
  if (align <= 16) {
    p = __xrun_malloc(n);
  } else {
    Heap_t h = xrun::core::thread_data()->heap;
    // A tiled heap keeps blocks above one tile in regions of their own,
    // which a cut block could not be given back to.
    if (h && alive(h) && !(h->tiled && (uint64_t)n + align > kTile) && lock_heap(h)) {
      if (alive(h)) p = alloc_aligned_locked(h, (uint32_t)n, (uint32_t)align);
      unlock_heap(h, "posix_memalign", 1);
    }
  }
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
