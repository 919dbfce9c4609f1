// event.cpp - event semaphores on futexes.
//
// An event is a futex word: 0 reset, 1 posted. A posted event stays posted
// until it is reset and wakes every waiter. Private events live in a table
// of this process; their handles are 1 .. 65536. Shared events (named, or
// created with HOST_EVENT_SHARED) live in one file in /dev/shm per user,
// mapped by every process that uses one; their handles are
// kSharedBit | slot, the same number in every process.
#include "host/host.h"

namespace xrun::host {

using namespace linux;

namespace {

struct Event {
  volatile int32_t state;    // 0 reset, 1 posted
  volatile int32_t waiters;
  int32_t opens;             // private: open count; shared: all processes' opens
  uint32_t in_use;
};

constexpr uint32_t kChunk = 256, kChunks = 256;
constexpr HEVENT kSharedBit = 0x40000000u;

Mutex g_lock;
Event *g_chunks[kChunks];
uint32_t g_free_hint;

// The shared area: a header and its slots.
constexpr uint32_t kSlots = 4096;
constexpr uint32_t kAreaMagic = 0x56455358;  // "XSEV"
struct SharedSlot {
  Event ev;
  char name[48];
};
struct SharedArea {
  uint32_t magic;
  volatile int32_t lock;     // guards names and slot allocation, all processes
  uint32_t pad[14];
  SharedSlot slots[kSlots];
};
SharedArea *g_area;
uint16_t g_local_opens[kSlots];  // this process's opens of each shared slot

Event *private_event(HEVENT h) {
  if (h == 0 || h > kChunk * kChunks) return nullptr;
  uint32_t i = (uint32_t)h - 1;
  Event *c = g_chunks[i / kChunk];
  if (!c) return nullptr;
  Event *e = &c[i % kChunk];
  return e->in_use ? e : nullptr;
}

bool map_area() {
  if (g_area) return true;
  char path[320];
  long fd = open_shared_file("events", '.', O_RDWR | O_CREAT, path, sizeof path);
  if (sys_failed(fd)) return false;
  stat64 st{};
  sys(SYS_fstat64, fd, &st);
  if (st.st_size < (int64_t)sizeof(SharedArea)) sys(SYS_ftruncate, fd, sizeof(SharedArea));
  long p = sys(SYS_mmap2, 0, sizeof(SharedArea), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  sys(SYS_close, fd);
  if (sys_failed(p)) return false;
  g_area = (SharedArea *)p;
  return true;
}

// Cross-process lock of the shared area (a futex on shared memory).
void area_lock() {
  depth_enter();
  int32_t c = __sync_val_compare_and_swap(&g_area->lock, 0, 1);
  if (c == 0) return;
  if (c != 2) c = __atomic_exchange_n(&g_area->lock, 2, __ATOMIC_ACQUIRE);
  while (c != 0) {
    futex_wait(&g_area->lock, 2, true, nullptr);
    c = __atomic_exchange_n(&g_area->lock, 2, __ATOMIC_ACQUIRE);
  }
}

void area_unlock() {
  if (__atomic_exchange_n(&g_area->lock, 0, __ATOMIC_RELEASE) == 2)
    futex_wake(&g_area->lock, 1, true);
  depth_leave();
}

bool name_eq(const char *a, const char *b) {
  // Event names compare without regard to case, as host names do.
  for (;; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'a' && x <= 'z') x = (char)(x - 32);
    if (y >= 'a' && y <= 'z') y = (char)(y - 32);
    if (x != y) return false;
    if (!x) return true;
  }
}

int find_named(const char *name) {
  for (uint32_t i = 0; i < kSlots; ++i) {
    SharedSlot &s = g_area->slots[i];
    if (s.ev.in_use && s.name[0] && name_eq(s.name, name)) return (int)i;
  }
  return -1;
}

struct Target {
  Event *ev;
  bool shared;
};

Target lookup(HEVENT h) {
  if (h & kSharedBit) {
    uint32_t slot = (uint32_t)(h & ~kSharedBit);
    if (slot >= kSlots || !g_area || !g_local_opens[slot]) return {nullptr, true};
    return {&g_area->slots[slot].ev, true};
  }
  return {private_event(h), false};
}

HOSTRC create_shared(const char *name, HEVENT *hev, int posted) {
  if (name) {
    size_t n = cstrlen(name);
    if (n == 0 || n >= sizeof(SharedSlot::name)) return HOST_INVALID_NAME;
  }
  if (!map_area()) return HOST_NOT_ENOUGH_MEMORY;
  area_lock();
  HOSTRC rc = HOST_TOO_MANY_SEMAPHORES;
  if (name && find_named(name) >= 0) {
    rc = HOST_DUPLICATE_NAME;
  } else {
    for (uint32_t i = 0; i < kSlots; ++i) {
      SharedSlot &s = g_area->slots[i];
      if (s.ev.in_use) continue;
      s.ev.state = posted ? 1 : 0;
      s.ev.waiters = 0;
      s.ev.opens = 1;
      s.ev.in_use = 1;
      size_t k = 0;
      if (name)
        for (; name[k]; ++k) s.name[k] = name[k];
      s.name[k] = 0;
      ++g_local_opens[i];
      *hev = kSharedBit | i;
      rc = HOST_OK;
      break;
    }
  }
  area_unlock();
  return rc;
}

}  // namespace
}  // namespace xrun::host

using namespace xrun::host;
using namespace xrun::host::linux;

extern "C" {

HOSTRC HostCreateEvent(const char *name, HEVENT *hev, unsigned long attr, int posted) {
  if (!hev) return HOST_INVALID_PARAMETER;
  if (name || (attr & HOST_EVENT_SHARED)) return create_shared(name, hev, posted);
  MutexGuard g(g_lock);
  for (uint32_t n = 0; n < kChunk * kChunks; ++n) {
    uint32_t i = (g_free_hint + n) % (kChunk * kChunks);
    Event *&c = g_chunks[i / kChunk];
    if (!c) {
      long p = sys(SYS_mmap2, 0, kChunk * sizeof(Event), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (sys_failed(p)) return HOST_NOT_ENOUGH_MEMORY;
      c = (Event *)p;
    }
    Event &e = c[i % kChunk];
    if (e.in_use) continue;
    e.state = posted ? 1 : 0;
    e.waiters = 0;
    e.opens = 1;
    e.in_use = 1;
    g_free_hint = i + 1;
    *hev = i + 1;
    return HOST_OK;
  }
  return HOST_TOO_MANY_SEMAPHORES;
}

HOSTRC HostOpenEvent(const char *name, HEVENT *hev) {
  if (!hev) return HOST_INVALID_PARAMETER;
  if (name || (*hev & kSharedBit)) {
    if (!map_area()) return HOST_NOT_ENOUGH_MEMORY;
    area_lock();
    HOSTRC rc = HOST_OK;
    int slot;
    if (name) {
      slot = find_named(name);
      if (slot < 0) rc = HOST_SEM_NOT_FOUND;
    } else {
      slot = (int)(*hev & ~kSharedBit);
      if ((uint32_t)slot >= kSlots || !g_area->slots[slot].ev.in_use)
        rc = HOST_INVALID_HANDLE;
    }
    if (rc == HOST_OK) {
      if (g_local_opens[slot] == 0xFFFF) {
        rc = HOST_TOO_MANY_OPENS;
      } else {
        ++g_area->slots[slot].ev.opens;
        ++g_local_opens[slot];
        *hev = kSharedBit | (uint32_t)slot;
      }
    }
    area_unlock();
    return rc;
  }
  MutexGuard g(g_lock);
  Event *e = private_event(*hev);
  if (!e) return HOST_INVALID_HANDLE;
  ++e->opens;
  return HOST_OK;
}

HOSTRC HostCloseEvent(HEVENT h) {
  if (h & kSharedBit) {
    uint32_t slot = (uint32_t)(h & ~kSharedBit);
    if (slot >= kSlots || !g_area || !g_local_opens[slot]) return HOST_INVALID_HANDLE;
    area_lock();
    --g_local_opens[slot];
    SharedSlot &s = g_area->slots[slot];
    if (--s.ev.opens <= 0) {
      s.name[0] = 0;
      s.ev.in_use = 0;
    }
    area_unlock();
    return HOST_OK;
  }
  MutexGuard g(g_lock);
  Event *e = private_event(h);
  if (!e) return HOST_INVALID_HANDLE;
  if (--e->opens <= 0) {
    e->in_use = 0;
    uint32_t i = (uint32_t)h - 1;
    if (i < g_free_hint) g_free_hint = i;
  }
  return HOST_OK;
}

HOSTRC HostPostEvent(HEVENT h) {
  Target t = lookup(h);
  if (!t.ev) return HOST_INVALID_HANDLE;
  __atomic_exchange_n(&t.ev->state, 1, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&t.ev->waiters, __ATOMIC_SEQ_CST) > 0)
    futex_wake(&t.ev->state, 0x7FFFFFFF, t.shared);
  return HOST_OK;
}

HOSTRC HostResetEvent(HEVENT h) {
  Target t = lookup(h);
  if (!t.ev) return HOST_INVALID_HANDLE;
  __atomic_store_n(&t.ev->state, 0, __ATOMIC_SEQ_CST);
  return HOST_OK;
}

HOSTRC HostWaitEvent(HEVENT h, long timeout_ms) {
  Target t = lookup(h);
  if (!t.ev) return HOST_INVALID_HANDLE;
  Event *e = t.ev;
  if (__atomic_load_n(&e->state, __ATOMIC_ACQUIRE)) return HOST_OK;
  if (timeout_ms == 0) return HOST_TIMEOUT;
  timespec32 deadline{0, 0};
  if (timeout_ms > 0) deadline = deadline_after((uint32_t)timeout_ms);
  HOSTRC rc = HOST_OK;
  __atomic_add_fetch(&e->waiters, 1, __ATOMIC_SEQ_CST);
  while (!__atomic_load_n(&e->state, __ATOMIC_SEQ_CST)) {
    long r = futex_wait(&e->state, 0, t.shared, timeout_ms > 0 ? &deadline : nullptr);
    if (r == -E_TIMEDOUT) {
      rc = __atomic_load_n(&e->state, __ATOMIC_SEQ_CST) ? HOST_OK : HOST_TIMEOUT;
      break;
    }
    if (r == -E_INTR) {
      rc = HOST_INTERRUPT;
      break;
    }
  }
  __atomic_sub_fetch(&e->waiters, 1, __ATOMIC_SEQ_CST);
  return rc;
}

}  // extern "C"
