// pipe_children.cpp - the record of popen's children: entries in blocks of
// 16 chained from a static first block, claimed and freed with atomic
// exchanges, so that popen and pclose in any threads need no lock. Blocks
// are only ever added (they are as many as the most pipes open at once).
#include <stdint.h>

#include "heap/entry.h"
#include "process/pipe_children.h"

namespace xrun::process {

struct PipeChild {
  uintptr_t stream;  // 0 free, 1 held, else the FILE
  unsigned long pid;
};

namespace {

constexpr uintptr_t kFree = 0, kHeld = 1;
constexpr unsigned kPerBlock = 16;

struct Block {
  PipeChild entries[kPerBlock];
  Block *next;
};

Block g_first;

bool claim(PipeChild *e, uintptr_t from) {
  uintptr_t expect = from;
  return __atomic_compare_exchange_n(&e->stream, &expect, kHeld, false, __ATOMIC_ACQUIRE,
                                     __ATOMIC_RELAXED);
}

}  // namespace

PipeChild *pipe_child_reserve() {
  Block *last = &g_first;
  for (Block *b = &g_first; b; b = __atomic_load_n(&b->next, __ATOMIC_ACQUIRE)) {
    for (PipeChild &e : b->entries)
      if (__atomic_load_n(&e.stream, __ATOMIC_RELAXED) == kFree && claim(&e, kFree)) return &e;
    last = b;
  }
  Block *fresh = (Block *)__xrun_calloc(1, sizeof(Block));
  if (!fresh) return nullptr;
  fresh->entries[0].stream = kHeld;
  for (;;) {
    Block *none = nullptr;
    if (__atomic_compare_exchange_n(&last->next, &none, fresh, false, __ATOMIC_RELEASE,
                                    __ATOMIC_ACQUIRE))
      return &fresh->entries[0];
    last = none;  // another thread added a block: chain after it
  }
}

void pipe_child_publish(PipeChild *entry, FILE *stream, unsigned long pid) {
  entry->pid = pid;
  __atomic_store_n(&entry->stream, (uintptr_t)stream, __ATOMIC_RELEASE);
}

void pipe_child_cancel(PipeChild *entry) {
  __atomic_store_n(&entry->stream, kFree, __ATOMIC_RELEASE);
}

bool pipe_child_take(FILE *stream, unsigned long *pid) {
  uintptr_t want = (uintptr_t)stream;
  if (want == kFree || want == kHeld) return false;
  for (Block *b = &g_first; b; b = __atomic_load_n(&b->next, __ATOMIC_ACQUIRE)) {
    for (PipeChild &e : b->entries) {
      if (__atomic_load_n(&e.stream, __ATOMIC_RELAXED) == want && claim(&e, want)) {
        *pid = e.pid;
        __atomic_store_n(&e.stream, kFree, __ATOMIC_RELEASE);
        return true;
      }
    }
  }
  return false;
}

}  // namespace xrun::process
