// memory.cpp - memory objects: private, tiled and named shared.
//
// A memory object is a mapping of whole pages, zero-filled when it arrives.
// The host keeps a table of the objects it handed out (address -> size and
// kind), so that HostFreeMem and HostSetMem need only the address.
//
// Tiled objects lie below HOST_TILE_LIMIT, where 16-bit code could address
// them. Named shared objects are files in /dev/shm, private to the user,
// mapped at the same address in every process that opens them, so that
// pointers inside them (a shared heap's lists) mean the same everywhere.
#include "host/host.h"

namespace xrun::host {

using namespace linux;

namespace {

enum Kind : uint32_t { kPrivate = 1, kShared = 2 };

struct Object {
  uint32_t addr;   // 0: empty slot
  uint32_t size;
  uint32_t kind;
  uint32_t header; // shared objects: address of the mapped file header
};

// Header in the first page of a shared object's file.
struct SharedHeader {
  uint32_t magic;
  uint32_t addr;
  uint32_t size;
  int32_t refs;
  char path[320];  // the file, removed by whoever lets go last
};
constexpr uint32_t kSharedMagic = 0x4D485358;  // "XSHM"

Mutex g_lock;
Object *g_table;
uint32_t g_cap;     // power of two
uint32_t g_count;

uint32_t slot_of(uint32_t addr) { return ((addr >> 12) * 2654435761u) & (g_cap - 1); }

void *map_anon(uint32_t size) {
  long p = sys(SYS_mmap2, 0, size, PROT_READ | PROT_WRITE,
               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return sys_failed(p) ? nullptr : (void *)p;
}

bool grow_table() {
  uint32_t ncap = g_cap ? g_cap * 2 : 1024;
  Object *nt = (Object *)map_anon(ncap * sizeof(Object));
  if (!nt) return false;
  Object *old = g_table;
  uint32_t ocap = g_cap;
  g_table = nt;
  g_cap = ncap;
  for (uint32_t i = 0; i < ocap; ++i) {
    if (!old[i].addr) continue;
    uint32_t s = slot_of(old[i].addr);
    while (g_table[s].addr) s = (s + 1) & (g_cap - 1);
    g_table[s] = old[i];
  }
  if (old) sys(SYS_munmap, old, ocap * sizeof(Object));
  return true;
}

bool insert(const Object &o) {
  if ((g_count + 1) * 2 > g_cap && !grow_table()) return false;
  uint32_t s = slot_of(o.addr);
  while (g_table[s].addr) s = (s + 1) & (g_cap - 1);
  g_table[s] = o;
  ++g_count;
  return true;
}

Object *find(uint32_t addr) {
  if (!g_cap) return nullptr;
  uint32_t s = slot_of(addr);
  while (g_table[s].addr) {
    if (g_table[s].addr == addr) return &g_table[s];
    s = (s + 1) & (g_cap - 1);
  }
  return nullptr;
}

// Finds the object that contains [addr, addr+size).
Object *find_containing(uint32_t addr, uint32_t size) {
  for (uint32_t i = 0; i < g_cap; ++i) {
    Object &o = g_table[i];
    if (o.addr && addr >= o.addr && addr - o.addr < o.size &&
        size <= o.size - (addr - o.addr))
      return &o;
  }
  return nullptr;
}

// Removes a slot, shifting later entries of its probe run back.
void erase(Object *o) {
  uint32_t i = (uint32_t)(o - g_table);
  g_table[i].addr = 0;
  --g_count;
  uint32_t j = i;
  for (;;) {
    j = (j + 1) & (g_cap - 1);
    if (!g_table[j].addr) break;
    uint32_t k = slot_of(g_table[j].addr);
    // Move j into the hole i if its home k is not cyclically in (i, j].
    bool stays = (i <= j) ? (i < k && k <= j) : (i < k || k <= j);
    if (!stays) {
      g_table[i] = g_table[j];
      g_table[j].addr = 0;
      i = j;
    }
  }
}

unsigned long prot_of(unsigned long flags) {
  unsigned long p = 0;
  if (flags & HOST_PAG_READ) p |= PROT_READ;
  if (flags & HOST_PAG_WRITE) p |= PROT_READ | PROT_WRITE;
  if (flags & HOST_PAG_EXECUTE) p |= PROT_READ | PROT_EXEC;
  return p;
}

HOSTRC errno_to_rc(long r) {
  switch (-r) {
    case E_NOMEM: return HOST_NOT_ENOUGH_MEMORY;
    case E_EXIST: return HOST_ALREADY_EXISTS;
    case E_NOENT: return HOST_FILE_NOT_FOUND;
    case E_ACCES:
    case E_PERM: return HOST_ACCESS_DENIED;
    case E_MFILE:
    case E_NFILE: return HOST_TOO_MANY_OPEN_FILES;
    case E_NAMETOOLONG: return HOST_INVALID_NAME;
    default: return HOST_INVALID_PARAMETER;
  }
}

// Maps `size` bytes at the first free address of [lo, hi) at or after
// *cursor, stepping by 64 KiB. fd < 0 maps anonymous memory.
long map_in_range(uint32_t lo, uint32_t hi, uint32_t *cursor, uint32_t size,
                  unsigned long prot, unsigned long flags, int fd, uint32_t pgoff) {
  constexpr uint32_t kStep = 64 * 1024;
  uint32_t start = *cursor < lo || *cursor >= hi ? lo : *cursor;
  uint32_t a = start;
  bool wrapped = false;
  for (;;) {
    if (a + size < a || a + size > hi) {
      if (wrapped) return -E_NOMEM;
      wrapped = true;
      a = lo;
      continue;
    }
    if (wrapped && a >= start) return -E_NOMEM;
    long p = sys(SYS_mmap2, a, size, prot, flags | MAP_FIXED_NOREPLACE, fd, pgoff);
    if (!sys_failed(p)) {
      if ((uint32_t)p == a) {
        *cursor = a + round_up(size, kStep);
        return p;
      }
      sys(SYS_munmap, p, size);  // the kernel took it as a hint only
    } else if (p != -E_EXIST) {
      return p;
    }
    a += kStep;
  }
}

constexpr uint32_t kTileLow = 0x10000000u;
constexpr uint32_t kSharedLow = 0x50000000u, kSharedHigh = 0x70000000u;
uint32_t g_tile_cursor = kTileLow;

// /dev/shm/xrunlib-<uid><sep><name>; characters outside [A-Za-z0-9_.-] are
// written as %XX, so a name can never leave the directory.
bool shared_path(const char *name, char sep, char *out, size_t room) {
  static const char prefix[] = "/dev/shm/xrunlib-";
  size_t n = 0;
  for (const char *p = prefix; *p; ++p) out[n++] = *p;
  char digits[12];
  int d = 0;
  uint32_t uid = g_process.uid;
  do { digits[d++] = (char)('0' + uid % 10); uid /= 10; } while (uid);
  while (d) out[n++] = digits[--d];
  out[n++] = sep;
  if (!name || !*name) return false;
  static const char hex[] = "0123456789ABCDEF";
  for (const unsigned char *p = (const unsigned char *)name; *p; ++p) {
    if (n + 4 >= room) return false;
    unsigned char c = *p;
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                 (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
    if (plain) {
      out[n++] = (char)c;
    } else {
      out[n++] = '%';
      out[n++] = hex[c >> 4];
      out[n++] = hex[c & 15];
    }
  }
  out[n] = 0;
  return n < 255 + 9;  // the file name part stays within 255 characters
}

}  // namespace

// Opens the file behind a shared name: '-' separates the user and the name
// of a shared memory object, '.' those of the host's own files.
long open_shared_file(const char *name, char sep, unsigned long oflags, char *path,
                      size_t room) {
  if (!shared_path(name, sep, path, room)) return -E_NAMETOOLONG;
  return sys(SYS_open, path, oflags | O_CLOEXEC | O_NOFOLLOW | O_LARGEFILE, 0600);
}

}  // namespace xrun::host

using namespace xrun::host;
using namespace xrun::host::linux;

extern "C" {

HOSTRC HostAllocMem(void **mem, unsigned long size, unsigned long flags) {
  if (!mem || size == 0) return HOST_INVALID_PARAMETER;
  if (!(flags & (HOST_PAG_READ | HOST_PAG_WRITE | HOST_PAG_EXECUTE)))
    return HOST_INVALID_PARAMETER;
  uint32_t len = round_up((uint32_t)size, kPageSize);
  if (len < size) return HOST_NOT_ENOUGH_MEMORY;
  unsigned long prot = (flags & HOST_PAG_COMMIT) ? prot_of(flags) : PROT_NONE;
  unsigned long mflags = MAP_PRIVATE | MAP_ANONYMOUS;
  if (!(flags & HOST_PAG_COMMIT)) mflags |= MAP_NORESERVE;
  MutexGuard g(g_lock);
  long p;
  if (flags & HOST_OBJ_TILE)
    p = map_in_range(kTileLow, HOST_TILE_LIMIT, &g_tile_cursor, len, prot, mflags, -1, 0);
  else
    p = sys(SYS_mmap2, 0, len, prot, mflags, -1, 0);
  if (sys_failed(p)) return HOST_NOT_ENOUGH_MEMORY;
  if (!insert(Object{(uint32_t)p, len, kPrivate, 0})) {
    sys(SYS_munmap, p, len);
    return HOST_NOT_ENOUGH_MEMORY;
  }
  *mem = (void *)p;
  return HOST_OK;
}

HOSTRC HostAllocSharedMem(void **mem, const char *name, unsigned long size,
                          unsigned long flags) {
  if (!mem || size == 0) return HOST_INVALID_PARAMETER;
  uint32_t len = round_up((uint32_t)size, kPageSize);
  if (len < size || len > kSharedHigh - kSharedLow) return HOST_NOT_ENOUGH_MEMORY;
  char path[sizeof(SharedHeader::path)];
  long fd = open_shared_file(name, '-', O_RDWR | O_CREAT | O_EXCL, path, sizeof path);
  if (sys_failed(fd)) return errno_to_rc(fd);
  HOSTRC rc = HOST_OK;
  long hdr = -1, p = -1;
  MutexGuard g(g_lock);
  // The file: one header page, then the object.
  long r = sys(SYS_ftruncate, fd, kPageSize + len);
  if (sys_failed(r)) rc = HOST_NOT_ENOUGH_MEMORY;
  if (rc == HOST_OK) {
    hdr = sys(SYS_mmap2, 0, kPageSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (sys_failed(hdr)) rc = HOST_NOT_ENOUGH_MEMORY;
  }
  if (rc == HOST_OK) {
    // Spread creators over the shared range by name so that objects of
    // different programs rarely compete for one address.
    uint32_t h = 2166136261u;
    for (const char *c = name; *c; ++c) h = (h ^ (unsigned char)*c) * 16777619u;
    uint32_t cursor = kSharedLow + (h % ((kSharedHigh - kSharedLow) / 0x10000)) * 0x10000;
    unsigned long prot = (flags & HOST_PAG_COMMIT) ? prot_of(flags) : PROT_READ | PROT_WRITE;
    p = map_in_range(kSharedLow, kSharedHigh, &cursor, len, prot, MAP_SHARED, (int)fd, 1);
    if (sys_failed(p)) rc = HOST_NOT_ENOUGH_MEMORY;
  }
  if (rc == HOST_OK && !insert(Object{(uint32_t)p, len, kShared, (uint32_t)hdr}))
    rc = HOST_NOT_ENOUGH_MEMORY;
  if (rc == HOST_OK) {
    SharedHeader *sh = (SharedHeader *)hdr;
    sh->addr = (uint32_t)p;
    sh->size = len;
    sh->refs = 1;
    for (size_t i = 0; i < sizeof sh->path - 1 && path[i]; ++i) sh->path[i] = path[i];
    __atomic_store_n(&sh->magic, kSharedMagic, __ATOMIC_RELEASE);
    *mem = (void *)p;
  } else {
    if (!sys_failed(p)) sys(SYS_munmap, p, len);
    if (!sys_failed(hdr)) sys(SYS_munmap, hdr, kPageSize);
    sys(SYS_unlink, path);
  }
  sys(SYS_close, fd);
  return rc;
}

HOSTRC HostGetNamedSharedMem(void **mem, const char *name, unsigned long flags) {
  if (!mem) return HOST_INVALID_PARAMETER;
  char path[sizeof(SharedHeader::path)];
  long fd = open_shared_file(name, '-', O_RDWR, path, sizeof path);
  if (sys_failed(fd)) return fd == -E_NOENT ? HOST_FILE_NOT_FOUND : errno_to_rc(fd);
  HOSTRC rc = HOST_OK;
  MutexGuard g(g_lock);
  long hdr = sys(SYS_mmap2, 0, kPageSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  long p = -1;
  if (sys_failed(hdr)) rc = HOST_NOT_ENOUGH_MEMORY;
  SharedHeader *sh = (SharedHeader *)hdr;
  if (rc == HOST_OK && __atomic_load_n(&sh->magic, __ATOMIC_ACQUIRE) != kSharedMagic)
    rc = HOST_FILE_NOT_FOUND;  // still being created, or not ours
  if (rc == HOST_OK) {
    if (find(sh->addr)) {
      rc = HOST_ALREADY_EXISTS;  // this process has it mapped already
    } else {
      p = sys(SYS_mmap2, sh->addr, sh->size, PROT_READ | PROT_WRITE,
              MAP_SHARED | MAP_FIXED_NOREPLACE, fd, 1);
      if (sys_failed(p) || (uint32_t)p != sh->addr) {
        if (!sys_failed(p)) sys(SYS_munmap, p, sh->size);
        p = -1;
        rc = HOST_NOT_ENOUGH_MEMORY;
      }
    }
  }
  if (rc == HOST_OK && !insert(Object{(uint32_t)p, sh->size, kShared, (uint32_t)hdr}))
    rc = HOST_NOT_ENOUGH_MEMORY;
  if (rc == HOST_OK) {
    __atomic_add_fetch(&sh->refs, 1, __ATOMIC_ACQ_REL);
    *mem = (void *)p;
  } else {
    if (!sys_failed(p)) sys(SYS_munmap, p, sh->size);
    if (!sys_failed(hdr)) sys(SYS_munmap, hdr, kPageSize);
  }
  sys(SYS_close, fd);
  (void)flags;
  return rc;
}

HOSTRC HostFreeMem(void *mem) {
  MutexGuard g(g_lock);
  Object *o = find((uint32_t)mem);
  if (!o) return 487;  // invalid address
  Object copy = *o;
  erase(o);
  sys(SYS_munmap, copy.addr, copy.size);
  if (copy.kind == kShared) {
    SharedHeader *sh = (SharedHeader *)copy.header;
    // The last process to let go removes the name.
    if (__atomic_sub_fetch(&sh->refs, 1, __ATOMIC_ACQ_REL) == 0) sys(SYS_unlink, sh->path);
    sys(SYS_munmap, copy.header, kPageSize);
  }
  return HOST_OK;
}

HOSTRC HostSetMem(void *mem, unsigned long size, unsigned long flags) {
  if (size == 0) return HOST_INVALID_PARAMETER;
  uint32_t a = (uint32_t)mem & ~(kPageSize - 1);
  uint32_t len = round_up((uint32_t)mem + (uint32_t)size - a, kPageSize);
  MutexGuard g(g_lock);
  if (!find_containing(a, len)) return 487;
  long r;
  if (flags & HOST_PAG_DECOMMIT) {
    sys(SYS_madvise, a, len, MADV_DONTNEED);
    r = sys(SYS_mprotect, a, len, PROT_NONE);
  } else {
    r = sys(SYS_mprotect, a, len, prot_of(flags));
  }
  return sys_failed(r) ? HOST_INVALID_ACCESS : HOST_OK;
}

}  // extern "C"
