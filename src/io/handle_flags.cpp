// handle_flags.cpp - the process-wide table of handle flags.
//
// One host memory object of 0x41000 bytes, reserved when first needed and
// committed a page at a time: a 64-byte header whose first word counts the
// entries with committed memory, then one 32-bit entry per handle (the flags
// in its low 16 bits), so that handle h's entry lies 64 + 4h bytes in. The
// first page holds the header and 1,008 entries; each later page 1,024.
//
// Nothing here takes a lock. The table is made with a compare-and-swap (a
// thread that loses frees its reservation); growth commits pages, which is
// harmless to repeat, and raises the count with a compare-and-swap, so two
// threads growing at once agree.
#include <xrun_host.h>

#include "io/handles.h"

namespace xrun::io {

namespace {

constexpr unsigned long kObjectSize = 0x41000;
constexpr unsigned long kPage = 4096;
constexpr unsigned long kHeader = 64;
constexpr uint32_t kFirstEntries = (kPage - kHeader) / 4;  // 1,008
constexpr uint32_t kEntriesPerPage = kPage / 4;             // 1,024
constexpr unsigned long kCommit = HOST_PAG_COMMIT | HOST_PAG_READ | HOST_PAG_WRITE;

unsigned char *g_table;

uint32_t *count_word(unsigned char *t) { return (uint32_t *)t; }

unsigned char *table() {
  unsigned char *t = __atomic_load_n(&g_table, __ATOMIC_ACQUIRE);
  if (t) return t;
  void *mem = nullptr;
  if (HostAllocMem(&mem, kObjectSize, HOST_PAG_READ | HOST_PAG_WRITE) != 0) return nullptr;
  if (HostSetMem(mem, kPage, kCommit) != 0) {
    HostFreeMem(mem);
    return nullptr;
  }
  *count_word((unsigned char *)mem) = kFirstEntries;
  unsigned char *expected = nullptr;
  if (!__atomic_compare_exchange_n(&g_table, &expected, (unsigned char *)mem, false,
                                   __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    HostFreeMem(mem);  // another thread made it first
    return expected;
  }
  return (unsigned char *)mem;
}

// Committed bytes for an entry count.
unsigned long committed_for(uint32_t count) {
  return kPage + (count - kFirstEntries) / kEntriesPerPage * kPage;
}

// The 16-bit flag word of handle h; grows the table when `grow` is set.
volatile uint16_t *entry(int h, bool grow) {
  if (h < 0 || h > kMaxHandle) return nullptr;
  unsigned char *t = grow ? table() : __atomic_load_n(&g_table, __ATOMIC_ACQUIRE);
  if (!t) return nullptr;
  uint32_t count = __atomic_load_n(count_word(t), __ATOMIC_ACQUIRE);
  if ((uint32_t)h >= count) {
    if (!grow) return nullptr;
    unsigned long have = committed_for(count);
    unsigned long need = (kHeader + 4ul * (unsigned long)h + 4 + kPage - 1) / kPage * kPage;
    if (HostSetMem(t + have, need - have, kCommit) != 0) return nullptr;
    uint32_t grown = kFirstEntries + (uint32_t)(need / kPage - 1) * kEntriesPerPage;
    while (count < grown &&
           !__atomic_compare_exchange_n(count_word(t), &count, grown, false, __ATOMIC_ACQ_REL,
                                        __ATOMIC_ACQUIRE)) {
    }
  }
  return (volatile uint16_t *)(t + kHeader + 4ul * (unsigned long)h);
}

}  // namespace

unsigned handle_flags(int h) {
  volatile uint16_t *e = entry(h, true);
  return e ? *e : 0;
}

int handle_flags_set(int h, unsigned bits) {
  volatile uint16_t *e = entry(h, true);
  if (!e) return -1;
  __atomic_fetch_or(e, (uint16_t)bits, __ATOMIC_RELAXED);
  return 0;
}

int handle_flags_replace(int h, unsigned bits) {
  volatile uint16_t *e = entry(h, true);
  if (!e) return -1;
  *e = (uint16_t)bits;
  return 0;
}

void handle_flags_clear(int h) {
  if (volatile uint16_t *e = entry(h, false)) *e = 0;
}

}  // namespace xrun::io
