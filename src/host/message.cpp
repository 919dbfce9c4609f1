// message.cpp - HostGetMessage: numbered messages from a message file.
//
// A message file is made by the message compiler (tools/msgc); all its
// integers are little-endian:
//   0   "XMSG", u16 version 1, u16 reserved
//   8   u32 count, u32 file size, u32 FNV-1a checksum of bytes 20 .. size
//   20  count entries of u32 number, u32 offset, u32 length, numbers rising
//   ..  the texts, not terminated
// Anything that breaks these rules makes the file "not a message file".
//
// The file is read afresh on every call. Messages are rare, a call that
// keeps nothing between calls needs no lock, and a file replaced on disk
// is seen at once.
#include "host/host.h"

#ifndef XRUN_DATA_DIR
#error "XRUN_DATA_DIR must name the directory of the library's data files"
#endif

namespace xrun::host {
namespace {

using namespace linux;

constexpr uint32_t kHeaderSize = 20;
constexpr uint32_t kEntrySize = 12;
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxFileSize = 4u << 20;  // far above any real message file
constexpr size_t kPathRoom = 1024;

uint32_t get32(const unsigned char *p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Opens dir/file (dir of dir_len bytes; empty means the current directory).
// Returns the descriptor or -errno; -E_NAMETOOLONG if the path has no room.
long open_in(const char *dir, size_t dir_len, const char *file) {
  char path[kPathRoom];
  size_t n = 0;
  if (dir_len == 0) {
    path[n++] = '.';
  } else {
    if (dir_len >= sizeof path) return -E_NAMETOOLONG;
    for (; n < dir_len; ++n) path[n] = dir[n];
  }
  if (path[n - 1] != '/') path[n++] = '/';
  for (const char *f = file; *f; ++f) {
    if (n + 1 >= sizeof path) return -E_NAMETOOLONG;
    path[n++] = *f;
  }
  path[n] = 0;
  return sys(SYS_open, path, O_RDONLY | O_CLOEXEC | O_LARGEFILE);
}

bool absent(long r) { return r == -E_NOENT || r == -E_NOTDIR || r == -E_NAMETOOLONG; }

// Finds the file: a name with a leading '/' as it stands; otherwise in each
// directory of DPATH (';'-separated, an empty entry is the current
// directory) when DPATH is set and not empty, else in the data directory.
// The search stops at the first directory where the name exists.
HOSTRC open_message_file(const char *file, long *fd) {
  long r;
  if (file[0] == '/') {
    r = open_in("/", 1, file + 1);
  } else {
    const char *dpath = process_env("DPATH");
    if (dpath && *dpath) {
      r = -E_NOENT;
      for (const char *p = dpath;;) {
        const char *end = p;
        while (*end && *end != ';') ++end;
        r = open_in(p, (size_t)(end - p), file);
        if (!absent(r) || !*end) break;
        p = end + 1;
      }
    } else {
      static const char data_dir[] = XRUN_DATA_DIR;
      r = open_in(data_dir, sizeof data_dir - 1, file);
    }
  }
  if (absent(r)) return HOST_FILE_NOT_FOUND;
  if (sys_failed(r)) return HOST_MR_UN_ACCESS;
  *fd = r;
  return HOST_OK;
}

// The whole file, in an anonymous mapping of map_size bytes.
struct FileImage {
  unsigned char *data = nullptr;
  uint32_t size = 0;
  uint32_t map_size = 0;
  ~FileImage() {
    if (data) sys(SYS_munmap, data, map_size);
  }
};

HOSTRC read_file(long fd, FileImage &img) {
  stat64 st;
  if (sys_failed(sys(SYS_fstat64, fd, &st))) return HOST_MR_UN_ACCESS;
  if ((st.st_mode & S_IFMT) != S_IFREG) return HOST_MR_UN_ACCESS;
  if (st.st_size < kHeaderSize || st.st_size > kMaxFileSize) return HOST_MR_UN_PERFORM;
  uint32_t want = (uint32_t)st.st_size;
  img.map_size = round_up(want, kPageSize);
  long p = sys(SYS_mmap2, 0, img.map_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
               -1, 0);
  if (sys_failed(p)) return HOST_NOT_ENOUGH_MEMORY;
  img.data = (unsigned char *)p;
  while (img.size < want) {
    long r = sys(SYS_read, fd, img.data + img.size, want - img.size);
    if (r == -E_INTR) continue;
    if (sys_failed(r)) return HOST_MR_UN_ACCESS;
    if (r == 0) break;  // the file shrank; the size check below catches it
    img.size += (uint32_t)r;
  }
  return HOST_OK;
}

// Checks the image and finds message `number` in it.
HOSTRC find_text(const FileImage &img, unsigned long number, const char **text,
                 uint32_t *len) {
  const unsigned char *d = img.data;
  if (img.size < kHeaderSize || d[0] != 'X' || d[1] != 'M' || d[2] != 'S' || d[3] != 'G' ||
      (uint32_t)(d[4] | d[5] << 8) != kVersion || get32(d + 12) != img.size)
    return HOST_MR_UN_PERFORM;
  uint32_t count = get32(d + 8);
  if (count > (img.size - kHeaderSize) / kEntrySize) return HOST_MR_UN_PERFORM;
  uint32_t h = 2166136261u;
  for (uint32_t i = kHeaderSize; i < img.size; ++i) h = (h ^ d[i]) * 16777619u;
  if (h != get32(d + 16)) return HOST_MR_UN_PERFORM;

  uint32_t texts = kHeaderSize + count * kEntrySize;
  const unsigned char *found = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char *e = d + kHeaderSize + i * kEntrySize;
    uint32_t off = get32(e + 4), n = get32(e + 8);
    if ((i > 0 && get32(e) <= get32(e - kEntrySize)) || off < texts || off > img.size ||
        n > img.size - off)
      return HOST_MR_UN_PERFORM;
    if (get32(e) == number) found = e;
  }
  if (!found) return HOST_MR_MID_NOT_FOUND;
  *text = (const char *)d + get32(found + 4);
  *len = get32(found + 8);
  return HOST_OK;
}

// Copies the text into buf with %1 .. %9 replaced, never more than room
// bytes. A placeholder without an insert stays as it is.
HOSTRC expand(const char *text, uint32_t len, const char *const *inserts, unsigned long count,
              char *buf, unsigned long room, unsigned long *length) {
  unsigned long n = 0;
  HOSTRC rc = HOST_OK;
  for (uint32_t i = 0; i < len && rc == HOST_OK; ++i) {
    char c = text[i];
    if (c == '%' && i + 1 < len && text[i + 1] >= '1' && text[i + 1] <= '9' &&
        (unsigned long)(text[i + 1] - '1') < count) {
      const char *s = inserts ? inserts[text[i + 1] - '1'] : nullptr;
      ++i;
      for (; s && *s; ++s) {
        if (n == room) {
          rc = HOST_MR_INSUFFICIENT_ROOM;
          break;
        }
        buf[n++] = *s;
      }
      continue;
    }
    if (n == room) {
      rc = HOST_MR_INSUFFICIENT_ROOM;
      break;
    }
    buf[n++] = c;
  }
  *length = n;
  return rc;
}

}  // namespace
}  // namespace xrun::host

using namespace xrun::host;

extern "C" HOSTRC HostGetMessage(const char *const *inserts, unsigned long count, char *buf,
                                 unsigned long room, unsigned long number, const char *file,
                                 unsigned long *length) {
  if (!length) return HOST_INVALID_PARAMETER;
  *length = 0;
  if (!file || !*file || (!buf && room)) return HOST_INVALID_PARAMETER;
  long fd;
  HOSTRC rc = open_message_file(file, &fd);
  if (rc != HOST_OK) return rc;
  FileImage img;
  rc = read_file(fd, img);
  sys(linux::SYS_close, fd);
  if (rc != HOST_OK) return rc;
  const char *text;
  uint32_t len;
  rc = find_text(img, number, &text, &len);
  if (rc != HOST_OK) return rc;
  return expand(text, len, inserts, count, buf, room, length);
}
