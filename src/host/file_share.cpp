// file_share.cpp - sharing modes between the opens of a file, across every
// process on the machine.
//
// Each open of a regular file records what it does (reads, writes) and what
// it denies (reading, writing) as open-file-description locks on four
// regions far beyond any real data. Such locks belong to an open, not to a
// process: they are shared by duplicated and inherited handles and go away
// when the last handle of the open is closed. A new open first leaves its
// own marks, then looks for the marks of the other opens that exclude it:
// of two opens that meet, the later to mark always sees the other. An
// exclusive flock() on the file around that mark-and-look keeps two opens
// of an existing file from both giving way; a file just made has no other
// opener but one that came by its name in the same instant, and goes
// without it. One question covers all the regions an open looks at, since
// most files have no marks.
//
// Linux lets a descriptor take read locks only when it can read, and write
// locks only when it can write. A readable open therefore marks with a read
// lock on the first byte of a region (read locks never clash); a write-only
// open marks with a write lock on a byte of its own among the rest of the
// region. Looking for marks asks for the first lock of another open on the
// whole region, which works whatever the descriptor's access.
//
// The regions of writing and of denying it lie side by side. An open that
// writes and denies writing excludes every open that does either, so one
// write lock over both regions is its mark and its look at once: Linux
// grants it only while nobody else marks there, and refuses everybody's
// mark there while it holds. That is the usual open for writing, and it
// costs one call.
//
// Linux keeps the locks of a file in one list that every lock request
// walks, so a mark per open would make the n-th open of one file cost n.
// Opens that child programs do not inherit (the streams' among them)
// therefore share their marks within the process: the process keeps, per
// file, how many of its opens ask for each mark, and one of those opens
// (the carrier) holds one mark per region for all of them. Opens within the
// process are checked against those counts, and against everybody else's
// marks by looking from the carrier, whose own marks do not count. When the
// carrier closes, another open of the file takes the marks over before it
// goes. Opens that children inherit keep marks of their own, so that the
// file stays guarded while a child holds it; so do the opens of a file just
// made and the exclusive writers, of which there is one at a time.
#include "host/files.h"

namespace xrun::host::files {

namespace {

constexpr int64_t kBase = 0x7FFF000000000000ll;
constexpr int64_t kRegionStride = 0x10000;
constexpr int64_t kSlots = 4096;  // bytes per region: 0 for readers, the rest one per writer

enum Region { kReads = 0, kDeniesRead = 1, kWrites = 2, kDeniesWrite = 3, kRegions = 4 };

constexpr uint8_t kWriteBits = (1u << kWrites) | (1u << kDeniesWrite);

int64_t region_start(int r) { return kBase + r * kRegionStride; }

// The regions of writing and of denying it, and what lies between them.
constexpr int64_t kWriteZone = kBase + kWrites * kRegionStride;
constexpr int64_t kWriteZoneLen = (kDeniesWrite - kWrites) * kRegionStride + kSlots;
static_assert(kDeniesWrite == kWrites + 1 && kDeniesRead < kWrites && kReads < kWrites);

// The first lock of another open on [start, start + len), if there is one.
bool lock_found(long fd, int64_t start, int64_t len, flock64 *l) {
  *l = flock64{(int16_t)F_WRLCK, 0, start, len, 0};
  long rc = sys(SYS_fcntl64, fd, F_OFD_GETLK, l);
  return !sys_failed(rc) && l->l_type != (int16_t)F_UNLCK;
}

// True when another open holds any lock on a region of `set`. One question
// spans them all; a lock found only between them sends a question per
// region, since Linux tells of one lock at a time.
bool marked_by_others(long fd, uint8_t set) {
  if (!set) return false;
  int lo = __builtin_ctz(set), hi = 31 - __builtin_clz(set);
  flock64 l;
  int64_t span = region_start(hi) + kSlots - region_start(lo);
  if (!lock_found(fd, region_start(lo), span, &l)) return false;
  int64_t end = l.l_len ? l.l_start + l.l_len : INT64_MAX;  // 0: to the end of any file
  for (int r = lo; r <= hi; ++r)
    if (((set >> r) & 1) && l.l_start < region_start(r) + kSlots && end > region_start(r))
      return true;
  for (int r = lo; r <= hi; ++r)
    if (((set >> r) & 1) && lock_found(fd, region_start(r), kSlots, &l)) return true;
  return false;
}

long set_lock(long fd, int16_t type, int64_t start, int64_t len = 1) {
  flock64 l{type, 0, start, len, 0};
  return sys(SYS_fcntl64, fd, F_OFD_SETLK, &l);
}

// Leaves an open's mark on a region.
long mark(long fd, int r, bool readable) {
  if (readable) return set_lock(fd, (int16_t)F_RDLCK, region_start(r));
  // A free byte of its own, looked for from a place that depends on the
  // process so that write-only opens of different processes rarely meet.
  uint32_t first = (uint32_t)g_process.pib.pid * 2654435761u % (uint32_t)(kSlots - 1);
  for (uint32_t k = 0; k < kSlots - 1; ++k) {
    int64_t at = region_start(r) + 1 + (first + k) % (uint32_t)(kSlots - 1);
    long rc = set_lock(fd, (int16_t)F_WRLCK, at);
    if (rc != -E_AGAIN) return rc;
    // A lock wider than a byte (an exclusive writer's) fills every byte.
    flock64 l;
    if (lock_found(fd, at, 1, &l) && l.l_len != 1) return -E_AGAIN;
  }
  return -E_AGAIN;
}

void unmark(long fd, int r) { set_lock(fd, (int16_t)F_UNLCK, region_start(r), kSlots); }

long gate(long fd, unsigned long op) {
  long r;
  do r = sys(SYS_flock, fd, op);
  while (r == -E_INTR);
  return r;
}

// ---- the process's opens that share their marks ------------------------

struct FileEntry;

struct OpenRecord {
  FileEntry *file;
  OpenRecord *prev, *next;  // the file's opens
  long fd;                  // a handle of the open
  uint32_t refs;            // handles of the open (copies share it)
  uint8_t wants;            // bit r: the open asks for region r's mark
  bool readable;
};

struct FileEntry {
  uint64_t dev, ino;
  FileEntry *next;        // in its hash bucket
  OpenRecord *opens;
  OpenRecord *carrier;    // holds the marks; null while marks cannot be had
  uint32_t count[kRegions];
  bool unsure;            // a mark was refused: a region counted may lack it
};

union Node {
  OpenRecord open;
  FileEntry file;
  Node *free_next;
};

constexpr unsigned long kHandleSlots = 65536;
constexpr unsigned kBuckets = 1024;

Mutex g_lock;
Node *g_free;
FileEntry *g_buckets[kBuckets];
OpenRecord *g_open_of[kHandleSlots];

Node *node_new() {
  if (!g_free) {
    long p = sys(SYS_mmap2, 0, kPageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (sys_failed(p)) return nullptr;
    Node *n = (Node *)p;
    for (size_t i = 0; i < kPageSize / sizeof(Node); ++i) {
      n[i].free_next = g_free;
      g_free = &n[i];
    }
  }
  Node *n = g_free;
  g_free = n->free_next;
  return n;
}

void node_free(void *p) {
  Node *n = (Node *)p;
  n->free_next = g_free;
  g_free = n;
}

FileEntry **bucket(uint64_t dev, uint64_t ino) {
  return &g_buckets[(uint32_t)((ino * 0x9E3779B97F4A7C15ull + dev) >> 40) % kBuckets];
}

FileEntry *find_file(uint64_t dev, uint64_t ino) {
  for (FileEntry *e = *bucket(dev, ino); e; e = e->next)
    if (e->dev == dev && e->ino == ino) return e;
  return nullptr;
}

void drop_file(FileEntry *e) {
  for (FileEntry **p = bucket(e->dev, e->ino); *p; p = &(*p)->next) {
    if (*p == e) {
      *p = e->next;
      break;
    }
  }
  node_free(e);
}

// What an open asks for: bit r, region r's mark.
uint8_t wants_of(unsigned long access, unsigned long share) {
  bool reads = access != 1, writes = access != 0;
  bool deny_read = share == 0x10 || share == 0x30;
  bool deny_write = share == 0x10 || share == 0x20;
  return (uint8_t)((reads << kReads) | (writes << kWrites) | (deny_read << kDeniesRead) |
                   (deny_write << kDeniesWrite));
}

// The regions whose marks exclude an open that wants `wants`: each thing
// it does against what the others deny, and each thing it denies against
// what they do.
uint8_t conflicts(uint8_t wants) {
  auto swap = [&](int a, int b) { return (((wants >> a) & 1u) << b) | (((wants >> b) & 1u) << a); };
  return (uint8_t)(swap(kReads, kDeniesRead) | swap(kWrites, kDeniesWrite));
}

// Whether the process's other opens of the file exclude an open that wants
// `wants`.
bool excluded_here(const FileEntry *e, uint8_t wants) {
  uint8_t against = conflicts(wants);
  for (int k = 0; k < kRegions; ++k)
    if (((against >> k) & 1) && e->count[k]) return true;
  return false;
}

void unmark_set(long fd, uint8_t set) {
  for (int k = 0; k < kRegions; ++k)
    if ((set >> k) & 1) unmark(fd, k);
}

// Marks the regions of `set` on one description: 0, or a failed call's
// result. A full region of write-only opens takes back what was marked.
long mark_set(long fd, uint8_t set, bool readable) {
  long r = 0;
  for (int k = 0; k < kRegions && !sys_failed(r); ++k)
    if ((set >> k) & 1) r = mark(fd, k, readable);
  if (r == -E_AGAIN) unmark_set(fd, set);
  return r;
}

// An open with marks of its own, on its own description. The marks of a
// refused one go with its handle, which is closed next. Any failure to
// mark but a full region (a file system without such locks) shares freely.
HOSTRC take_own(long fd, uint8_t wants, bool readable) {
  uint8_t rest = wants, against = conflicts(wants);
  if ((wants & kWriteBits) == kWriteBits) {
    // A writer that denies writing: one lock marks and looks at both
    // regions of writing.
    if (set_lock(fd, (int16_t)F_WRLCK, kWriteZone, kWriteZoneLen) == -E_AGAIN)
      return HOST_SHARING_VIOLATION;
    rest &= (uint8_t)~kWriteBits;
    against &= (uint8_t)~kWriteBits;
  }
  if (mark_set(fd, rest, readable) == -E_AGAIN) return HOST_SHARING_VIOLATION;
  return marked_by_others(fd, against) ? HOST_SHARING_VIOLATION : HOST_OK;
}

// Counts an open among the file's and files it under its handle.
void link_open(FileEntry *e, OpenRecord *o, long fd, uint8_t wants) {
  for (int k = 0; k < kRegions; ++k) e->count[k] += (wants >> k) & 1;
  if (e->opens) e->opens->prev = o;
  e->opens = o;
  g_open_of[fd] = o;
}

// The shared form of share_take (g_lock held, the gate taken).
HOSTRC take_shared(long fd, uint64_t dev, uint64_t ino, uint8_t wants, bool readable) {
  FileEntry *e = find_file(dev, ino);
  if (e && excluded_here(e, wants)) return HOST_SHARING_VIOLATION;
  OpenRecord *o = (OpenRecord *)node_new();
  bool fresh = !e;
  if (fresh && o) {
    e = (FileEntry *)node_new();
    if (e) {
      *e = FileEntry{dev, ino, nullptr, nullptr, nullptr, {0, 0, 0, 0}, false};
      FileEntry **b = bucket(dev, ino);
      e->next = *b;
      *b = e;
    }
  }
  if (!o || !e) {
    // No room to remember it: the open keeps marks of its own.
    if (o) node_free(o);
    return take_own(fd, wants, readable);
  }
  *o = OpenRecord{e, nullptr, e->opens, fd, 1, wants, readable};
  // The carrier takes the marks nobody asked for yet, then looks past its
  // own marks for everybody else's.
  OpenRecord *c = e->carrier ? e->carrier : o;
  uint8_t added = 0;
  for (int k = 0; k < kRegions; ++k)
    if (((wants >> k) & 1) && e->count[k] == 0) added |= (uint8_t)(1u << k);
  long r = mark_set(c->fd, added, c->readable);
  if (r == -E_AGAIN || marked_by_others(c->fd, conflicts(wants))) {
    if (r != -E_AGAIN) unmark_set(c->fd, added);
    node_free(o);
    if (fresh) drop_file(e);
    return HOST_SHARING_VIOLATION;
  }
  if (sys_failed(r)) e->unsure = true;
  e->carrier = c;
  link_open(e, o, fd, wants);
  return HOST_OK;
}

// What take_marked answers when the open must take the gate and look.
constexpr HOSTRC kLookNeeded = ~(HOSTRC)0;

// An open of a file whose every mark it asks for the carrier holds already:
// whoever would exclude it elsewhere was refused by the first of those
// marks or found by the look of the open that made it, and the marks have
// stood ever since, so only the process's own opens need checking.
HOSTRC take_marked(long fd, uint64_t dev, uint64_t ino, uint8_t wants, bool readable) {
  FileEntry *e = find_file(dev, ino);
  if (!e || !e->carrier || e->unsure) return kLookNeeded;
  for (int k = 0; k < kRegions; ++k)
    if (((wants >> k) & 1) && e->count[k] == 0) return kLookNeeded;
  if (excluded_here(e, wants)) return HOST_SHARING_VIOLATION;
  OpenRecord *o = (OpenRecord *)node_new();
  if (!o) return kLookNeeded;
  *o = OpenRecord{e, nullptr, e->opens, fd, 1, wants, readable};
  link_open(e, o, fd, wants);
  return HOST_OK;
}

}  // namespace

HOSTRC share_take(long fd, unsigned long access, unsigned long share, uint64_t dev, uint64_t ino,
                  bool inherited) {
  uint8_t wants = wants_of(access, share);
  // The one lock of a writer that denies writing needs no gate: it marks
  // and looks in one step.
  if (wants == kWriteBits) return take_own(fd, wants, false);
  MutexGuard g(g_lock);
  bool shared = !inherited && (unsigned long)fd < kHandleSlots;
  if (shared) {
    HOSTRC rc = take_marked(fd, dev, ino, wants, access != 1);
    if (rc != kLookNeeded) return rc;
  }
  if (sys_failed(gate(fd, LOCK_EX))) return HOST_OK;  // no locks here: no sharing
  HOSTRC rc = shared ? take_shared(fd, dev, ino, wants, access != 1)
                     : take_own(fd, wants, access != 1);
  gate(fd, LOCK_UN);
  return rc;
}

HOSTRC share_take_new(long fd, unsigned long access, unsigned long share) {
  return take_own(fd, wants_of(access, share), access != 1);
}

void share_copy(unsigned long from, unsigned long to) {
  if (from >= kHandleSlots || to >= kHandleSlots) return;
  MutexGuard g(g_lock);
  if (OpenRecord *o = g_open_of[from]) {
    ++o->refs;
    g_open_of[to] = o;
  }
}

bool share_is_shared(unsigned long fd) {
  if (fd >= kHandleSlots) return false;
  MutexGuard g(g_lock);
  return g_open_of[fd] != nullptr;
}

void share_release(unsigned long fd) {
  if (fd >= kHandleSlots) return;
  MutexGuard g(g_lock);
  OpenRecord *o = g_open_of[fd];
  if (!o) return;
  g_open_of[fd] = nullptr;
  if (--o->refs) {
    // Another handle of the open stays: it speaks for the open from now on.
    if (o->fd == (long)fd)
      for (unsigned long h = 0; h < kHandleSlots; ++h)
        if (g_open_of[h] == o) {
          o->fd = (long)h;
          break;
        }
    return;
  }
  FileEntry *e = o->file;
  if (o->prev) o->prev->next = o->next;
  else e->opens = o->next;
  if (o->next) o->next->prev = o->prev;
  for (int k = 0; k < kRegions; ++k) e->count[k] -= (o->wants >> k) & 1;
  if (e->carrier == o) {
    // The marks go over to another open before this one's handle closes;
    // this description keeps its own until it goes.
    e->carrier = e->opens;
    if (OpenRecord *c = e->carrier)
      for (int k = 0; k < kRegions; ++k)
        if (e->count[k] && sys_failed(mark(c->fd, k, c->readable))) e->unsure = true;
  } else if (e->carrier) {
    for (int k = 0; k < kRegions; ++k)
      if (((o->wants >> k) & 1) && e->count[k] == 0) unmark(e->carrier->fd, k);
  }
  node_free(o);
  if (!e->opens) drop_file(e);
}

}  // namespace xrun::host::files
