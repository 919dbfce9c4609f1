// file_share.cpp - sharing modes between the opens of a file, across every
// process on the machine.
//
// Each open of a regular file records what it does (reads, writes) and what
// it denies (reading, writing) as open-file-description locks on four
// regions far beyond any real data. Such locks belong to the open, not to
// the process: they are shared by duplicated and inherited handles and go
// away when the last handle of the open is closed. A new open first looks
// for the marks of the other opens that exclude it, then leaves its own;
// an exclusive flock() on the file makes that look-and-mark one step
// against every other opener.
//
// Linux lets a descriptor take read locks only when it can read, and write
// locks only when it can write. A readable open therefore marks with a read
// lock on the first byte of a region (read locks never clash); a write-only
// open marks with a write lock on a byte of its own among the rest of the
// region. Looking for marks asks for the first lock of another open on the
// whole region, which works whatever the descriptor's access.
#include "host/files.h"

namespace xrun::host::files {

namespace {

constexpr int64_t kBase = 0x7FFF000000000000ll;
constexpr int64_t kRegionStride = 0x10000;
constexpr int64_t kSlots = 4096;  // bytes per region: 0 for readers, the rest one per writer

enum Region { kReads = 0, kWrites = 1, kDeniesRead = 2, kDeniesWrite = 3 };

int64_t region_start(Region r) { return kBase + r * kRegionStride; }

// True when another open holds any lock on the region.
bool marked_by_others(long fd, Region r) {
  flock64 l{(int16_t)F_WRLCK, 0, region_start(r), kSlots, 0};
  long rc = sys(SYS_fcntl64, fd, F_OFD_GETLK, &l);
  return !sys_failed(rc) && l.l_type != (int16_t)F_UNLCK;
}

long set_lock(long fd, int16_t type, int64_t start) {
  flock64 l{type, 0, start, 1, 0};
  return sys(SYS_fcntl64, fd, F_OFD_SETLK, &l);
}

// Leaves this open's mark on a region.
long mark(long fd, Region r, bool readable) {
  if (readable) return set_lock(fd, (int16_t)F_RDLCK, region_start(r));
  // A free byte of its own, looked for from a place that depends on the
  // process so that write-only opens of different processes rarely meet.
  int64_t first = 1 + (int64_t)(g_process.pib.pid * 2654435761u % (kSlots - 1));
  for (int64_t k = 0; k < kSlots - 1; ++k) {
    int64_t slot = 1 + (first - 1 + k) % (kSlots - 1);
    long rc = set_lock(fd, (int16_t)F_WRLCK, region_start(r) + slot);
    if (rc != -E_AGAIN) return rc;
  }
  return -E_AGAIN;
}

long gate(long fd, unsigned long op) {
  long r;
  do r = sys(SYS_flock, fd, op);
  while (r == -E_INTR);
  return r;
}

}  // namespace

HOSTRC share_take(long fd, unsigned long access, unsigned long share) {
  bool reads = access != 1, writes = access != 0;
  bool deny_read = share == 0x10 || share == 0x30;
  bool deny_write = share == 0x10 || share == 0x20;
  if (sys_failed(gate(fd, LOCK_EX))) return HOST_OK;  // no locks here: no sharing
  HOSTRC rc = HOST_OK;
  if ((reads && marked_by_others(fd, kDeniesRead)) ||
      (writes && marked_by_others(fd, kDeniesWrite)) ||
      (deny_read && marked_by_others(fd, kReads)) ||
      (deny_write && marked_by_others(fd, kWrites))) {
    rc = HOST_SHARING_VIOLATION;
  } else {
    long r = 0;
    if (reads) r = mark(fd, kReads, reads);
    if (!sys_failed(r) && writes) r = mark(fd, kWrites, reads);
    if (!sys_failed(r) && deny_read) r = mark(fd, kDeniesRead, reads);
    if (!sys_failed(r) && deny_write) r = mark(fd, kDeniesWrite, reads);
    // A file system without such locks shares freely; a full region of
    // write-only opens is a sharing failure.
    if (r == -E_AGAIN) rc = HOST_SHARING_VIOLATION;
  }
  gate(fd, LOCK_UN);
  return rc;
}

}  // namespace xrun::host::files
