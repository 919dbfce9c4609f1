// lock_file.cpp - flockfile, ftrylockfile, funlockfile: a thread holds a
// stream across several calls.
//
// Holding a stream is holding its lock. The stream lock is not recursive,
// so the holder's own calls must not take it again: the table below says
// which thread holds which stream, and the stream layer's lock steps pass
// over a stream its caller holds (stream.h, caller_holds). Only the holder
// adds or removes the entry of a stream, under the stream's lock, so a
// thread that finds its own entry can rely on it without a lock of the
// table's; the slots are claimed with a compare-and-swap, the stream
// written last on adding and first on removing, so that a reader never
// pairs one holder's stream with another's thread.
#include <errno.h>
#include <stdio.h>

#include "io/stream.h"

namespace xrun::io {

int g_files_held;

namespace {

struct Holder {
  const FILE *stream;       // null: a free slot
  unsigned long thread;     // the holder's thread identifier
  unsigned long depth;      // its flockfile calls not yet undone
  int claimed;              // 1 while a thread fills or owns the slot
};

constexpr unsigned kSlots = 256;
Holder g_holders[kSlots];
// One past the highest slot ever claimed: the lookups go no further (a
// program holds few streams at once).
unsigned g_slots_used;

unsigned long this_thread() {
  unsigned long tid;
  __asm__("movl %%fs:%c1, %0" : "=r"(tid) : "i"(HOST_TIB_TID));
  return tid;
}

// The caller's entry for f, or null.
Holder *own_entry(const FILE *f) {
  unsigned long me = this_thread();
  unsigned used = __atomic_load_n(&g_slots_used, __ATOMIC_ACQUIRE);
  for (unsigned i = 0; i < used; ++i) {
    Holder &h = g_holders[i];
    if (__atomic_load_n(&h.stream, __ATOMIC_ACQUIRE) == f && h.thread == me) return &h;
  }
  return nullptr;
}

// Records that the caller, which holds f's lock, holds f; false when every
// slot is taken.
bool add_entry(const FILE *f) {
  for (unsigned i = 0; i < kSlots; ++i) {
    Holder &h = g_holders[i];
    int free_slot = 0;
    if (!__atomic_compare_exchange_n(&h.claimed, &free_slot, 1, false, __ATOMIC_ACQ_REL,
                                     __ATOMIC_RELAXED))
      continue;
    h.thread = this_thread();
    h.depth = 1;
    unsigned used = __atomic_load_n(&g_slots_used, __ATOMIC_RELAXED);
    while (used <= i && !__atomic_compare_exchange_n(&g_slots_used, &used, i + 1, true,
                                                     __ATOMIC_ACQ_REL, __ATOMIC_RELAXED)) {
    }
    __atomic_store_n(&h.stream, f, __ATOMIC_RELEASE);
    __atomic_add_fetch(&g_files_held, 1, __ATOMIC_ACQ_REL);
    return true;
  }
  return false;
}

void drop_entry(Holder *h) {
  __atomic_store_n(&h->stream, (const FILE *)nullptr, __ATOMIC_RELEASE);
  __atomic_sub_fetch(&g_files_held, 1, __ATOMIC_ACQ_REL);
  __atomic_store_n(&h->claimed, 0, __ATOMIC_RELEASE);
}

// The lock of f taken (wait: indefinitely, else not at all), then the entry
// made; 0, or -1 when f is no open stream, the lock cannot be had or no slot
// is free.
int hold(FILE *f, bool wait) {
  if (!f || !stream_open(f)) return refuse_closed(), -1;
  if (Holder *h = own_entry(f)) {
    ++h->depth;
    return 0;
  }
  if (core::lock_request(stream_lock(f), wait ? -1 : 0) != 0) return -1;
  if (add_entry(f)) return 0;
  core::lock_release(stream_lock(f), "flockfile", 1);
  errno = ENOMEM;
  return -1;
}

}  // namespace

bool held_by_caller(const FILE *f) { return own_entry(f) != nullptr; }

void forget_holder(const FILE *f) {
  if (__atomic_load_n(&g_files_held, __ATOMIC_ACQUIRE) == 0) return;
  if (Holder *h = own_entry(f)) drop_entry(h);
}

}  // namespace xrun::io

extern "C" void flockfile(FILE *f) { xrun::io::hold(f, true); }

extern "C" int ftrylockfile(FILE *f) { return xrun::io::hold(f, false) == 0 ? 0 : -1; }

extern "C" void funlockfile(FILE *f) {
  using namespace xrun::io;
  Holder *h = f ? own_entry(f) : nullptr;
  if (!h) return;  // not held by the caller: nothing to undo
  if (--h->depth) return;
  drop_entry(h);
  xrun::core::lock_release(stream_lock(f), "funlockfile", 1);
}
