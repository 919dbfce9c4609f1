// directory_read.cpp - HostOpenDir, HostReadDir, HostRewindDir and
// HostCloseDir: every entry of a directory, read a buffer at a time, so
// that a reader can go on where it stopped (HostFindFirst cannot).
//
// The handle is the directory's Linux descriptor. Linux's entries are
// turned into HostDirRecords in the caller's buffer itself: a record is
// never longer than the entry it comes from, so each one is written at or
// before the place its entry was read from.
#include <stddef.h>

#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;

namespace {

struct dirent64 {
  uint64_t ino;
  int64_t off;
  uint16_t reclen;
  uint8_t type;
  char name[1];
};

constexpr size_t kEntryHead = offsetof(dirent64, name);
constexpr size_t kRecordHead = offsetof(HostDirRecord, name);
static_assert(kRecordHead == 12 && kRecordHead < kEntryHead);

// Linux's d_type values.
unsigned char record_type(uint8_t t) {
  switch (t) {
    case 0: return HOST_DT_UNKNOWN;
    case 4: return HOST_DT_DIR;
    case 8: return HOST_DT_FILE;
    default: return HOST_DT_OTHER;
  }
}

}  // namespace

extern "C" HOSTRC HostOpenDir(const char *name, unsigned long *handle) {
  if (!handle) return HOST_INVALID_PARAMETER;
  char path[kLinuxPathMax];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;
  long fd = sys(SYS_open, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_LARGEFILE);
  if (sys_failed(fd)) {
    if (fd == -E_NOENT) return HOST_PATH_NOT_FOUND;
    if (fd == -E_NOTDIR) return parent_dir_exists(path) ? HOST_DIRECTORY_EXPECTED : HOST_PATH_NOT_FOUND;
    return rc_from(fd);
  }
  *handle = (unsigned long)fd;
  return HOST_OK;
}

extern "C" HOSTRC HostReadDir(unsigned long handle, void *buf, unsigned long length,
                              unsigned long *bytes) {
  if (!buf || !bytes || bad_handle(handle)) return HOST_INVALID_PARAMETER;
  *bytes = 0;
  // getdents64 wants 8-byte alignment.
  char *base = (char *)buf;
  size_t skip = (8 - ((uintptr_t)base & 7)) & 7;
  if (length <= skip) return HOST_BUFFER_OVERFLOW;
  char *in = base + skip;
  long got = sys(SYS_getdents64, handle, in, length - skip);
  if (got == -E_INVAL) return HOST_BUFFER_OVERFLOW;  // the next entry does not fit
  if (sys_failed(got)) return rc_from(got);
  char *out = base;
  for (long off = 0; off < got;) {
    const dirent64 *e = (const dirent64 *)(in + off);
    uint64_t ino = e->ino;
    uint16_t reclen = e->reclen;
    unsigned char type = record_type(e->type);
    size_t n = cstrlen(e->name);
    if (n > 255) n = 255;  // Linux's limit; never longer
    // The name moves forward first (to lower addresses), then the head is
    // written over what has been read.
    const char *from = e->name;
    char *to = out + kRecordHead;
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
    to[n] = 0;
    HostDirRecord *r = (HostDirRecord *)out;
    uint16_t len = (uint16_t)((kRecordHead + n + 1 + 3) & ~3u);
    r->length = len;
    r->type = type;
    r->name_length = (unsigned char)n;
    r->ino_low = (unsigned long)ino;
    r->ino_high = (unsigned long)(ino >> 32);
    out += len;
    off += reclen;
  }
  *bytes = (unsigned long)(out - base);
  return HOST_OK;
}

extern "C" HOSTRC HostRewindDir(unsigned long handle) {
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  uint64_t result;
  long r = sys(SYS_llseek, handle, 0, 0, &result, 0);
  return sys_failed(r) ? rc_from(r) : HOST_OK;
}

extern "C" HOSTRC HostCloseDir(unsigned long handle) {
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  long r = sys(SYS_close, handle);
  return sys_failed(r) ? rc_from(r) : HOST_OK;
}
