// file_search.cpp - finding files: HostFindFirst (entries of a directory
// matching a name with wildcards) and HostSearchPath (a file along a list
// of directories).
#include <stddef.h>

#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;
using namespace xrun::host::linux;

namespace {

static_assert(offsetof(HostFindRecord, create_date) == 4 &&
              offsetof(HostFindRecord, attributes) - offsetof(HostFindRecord, create_date) ==
                  offsetof(HostFileStatus, attributes));
static_assert(offsetof(HostFindRecord, name_length) == 28);
static_assert(offsetof(HostFindRecord, name) == 29);

bool has_wildcards(const char *s) {
  for (; *s; ++s)
    if (*s == '*' || *s == '?') return true;
  return false;
}

// '*' matches any run of characters, '?' any one character; names are
// compared exactly, as Linux keeps them. Iterative with one back-track
// point, so no pattern costs more than length(pattern) * length(name).
bool matches(const char *pat, const char *name) {
  const char *star = nullptr, *resume = nullptr;
  while (*name) {
    if (*pat == '*') {
      star = ++pat;
      resume = name;
    } else if (*pat == '?' || *pat == *name) {
      ++pat;
      ++name;
    } else if (star) {
      pat = star;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pat == '*') ++pat;
  return *pat == 0;
}

// Entries the attributes ask for: normal files always, directories only
// when HOST_ATTR_DIRECTORY is given. Devices, pipes and sockets are not
// files to a search.
bool wanted(const stat64 &st, unsigned long attributes) {
  uint32_t type = st.st_mode & S_IFMT;
  if (type == S_IFREG) return true;
  return type == S_IFDIR && (attributes & HOST_ATTR_DIRECTORY);
}

// Appends one record at `at`; false when it does not fit.
bool put_record(unsigned char *buf, unsigned long room, unsigned long *at,
                HostFindRecord **last, const stat64 &st, const char *name) {
  size_t n = cstrlen(name);
  if (n > 255) return false;
  unsigned long need = (unsigned long)(offsetof(HostFindRecord, name) + n + 1);
  if (*at > room || room - *at < need) return false;
  HostFindRecord *r = (HostFindRecord *)(buf + *at);
  // The record's information is a HostFileStatus, field for field.
  HostFileStatus fs;
  status_from_stat(st, &fs);
  r->next = 0;
  __builtin_memcpy(&r->create_date, &fs, sizeof fs);
  r->name_length = (unsigned char)n;
  for (size_t i = 0; i <= n; ++i) r->name[i] = name[i];
  if (*last) (*last)->next = (unsigned long)((unsigned char *)r - (unsigned char *)*last);
  *last = r;
  *at += (need + 3) & ~3ul;
  return true;
}

bool dot_or_dotdot(const char *s) {
  return s[0] == '.' && (s[1] == 0 || (s[1] == '.' && s[2] == 0));
}

// The entries of directory `dir` that match `pat`.
HOSTRC find_in_directory(const char *dir, const char *pat, unsigned long attributes,
                         unsigned char *buf, unsigned long room, unsigned long max,
                         unsigned long *found) {
  long fd = sys(SYS_open, dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_LARGEFILE);
  if (sys_failed(fd))
    return fd == -E_NOENT || fd == -E_NOTDIR ? HOST_PATH_NOT_FOUND : rc_from(fd);
  bool star_dot_star = pat[0] == '*' && pat[1] == '.' && pat[2] == '*' && pat[3] == 0;
  alignas(8) char chunk[4096];
  unsigned long at = 0, n = 0;
  HostFindRecord *last = nullptr;
  HOSTRC rc = HOST_OK;
  while (n < max) {
    long got = sys(SYS_getdents64, fd, chunk, sizeof chunk);
    if (got <= 0) {
      if (sys_failed(got)) rc = rc_from(got);
      break;
    }
    bool full = false;
    for (long off = 0; off < got && n < max;) {
      const dirent64 *e = (const dirent64 *)(chunk + off);
      off += e->reclen;
      if (dot_or_dotdot(e->name) && !(attributes & HOST_ATTR_DIRECTORY)) continue;
      if (!star_dot_star && !matches(pat, e->name)) continue;
      stat64 st;
      if (sys_failed(sys(SYS_fstatat64, fd, e->name, &st, 0))) continue;  // gone meanwhile
      if (!wanted(st, attributes)) continue;
      if (!put_record(buf, room, &at, &last, st, e->name)) {
        full = true;
        break;
      }
      ++n;
    }
    if (full) {
      if (n == 0) rc = HOST_BUFFER_OVERFLOW;
      break;
    }
  }
  sys(SYS_close, fd);
  if (rc != HOST_OK) return rc;
  *found = n;
  return n ? HOST_OK : HOST_NO_MORE_FILES;
}

// A normal file at this host name?
bool is_file(const char *host_name) {
  char path[kHostNameMax + 2];
  if (to_linux(host_name, path, sizeof path) != HOST_OK) return false;
  stat64 st;
  return !sys_failed(sys(SYS_stat64, path, &st)) && (st.st_mode & S_IFMT) == S_IFREG;
}

// The length of the first directory of a search list. Directories are
// separated by ';', or by ':' as in a Linux PATH ("/usr/bin:/bin"); a
// colon right after a drive letter at the start of a directory ("C:\bin")
// belongs to it.
size_t list_element(const char *p) {
  size_t e = 0;
  bool drive = ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':';
  if (drive) e = 2;
  while (p[e] && p[e] != ';' && p[e] != ':') ++e;
  return e;
}

}  // namespace

extern "C" HOSTRC HostFindFirst(const char *name, unsigned long *handle,
                                unsigned long attributes, void *buf,
                                unsigned long room, unsigned long *count,
                                unsigned long level) {
  if (level != HOST_INFO_STANDARD) return HOST_INVALID_LEVEL;
  if (!handle || *handle != HOST_HDIR_SYSTEM) return HOST_INVALID_HANDLE;
  if (!count || *count == 0 || !buf) return HOST_INVALID_PARAMETER;
  char path[kHostNameMax + 2];
  if (HOSTRC rc = to_linux(name, path, sizeof path)) return rc;

  // Split into the directory and the last part, the pattern.
  size_t slash = cstrlen(path);
  while (slash > 0 && path[slash - 1] != '/') --slash;
  const char *pat = path + slash;
  if (!*pat) return HOST_NO_MORE_FILES;
  unsigned char *out = (unsigned char *)buf;
  unsigned long found = 0;

  if (!has_wildcards(pat)) {
    stat64 st;
    long r = sys(SYS_stat64, path, &st);
    if (sys_failed(r)) {
      if (r == -E_NOENT) return parent_dir_exists(path) ? HOST_NO_MORE_FILES : HOST_PATH_NOT_FOUND;
      return r == -E_NOTDIR ? HOST_PATH_NOT_FOUND : rc_from(r);
    }
    if (!wanted(st, attributes)) return HOST_NO_MORE_FILES;
    unsigned long at = 0;
    HostFindRecord *last = nullptr;
    if (!put_record(out, room, &at, &last, st, pat)) return HOST_BUFFER_OVERFLOW;
    *count = 1;
    return HOST_OK;
  }

  char dir[kHostNameMax + 2];
  if (slash == 0) {
    dir[0] = '.';
    dir[1] = 0;
  } else {
    size_t d = slash == 1 ? 1 : slash - 1;  // keep "/" for the root
    for (size_t i = 0; i < d; ++i) dir[i] = path[i];
    dir[d] = 0;
  }
  HOSTRC rc = find_in_directory(dir, pat, attributes, out, room, *count, &found);
  if (rc == HOST_OK) *count = found;
  return rc;
}

extern "C" HOSTRC HostSearchPath(unsigned long flags, const char *list, const char *name,
                                 char *buf, unsigned long room) {
  if (flags & ~(unsigned long)(HOST_SEARCH_CUR_DIRECTORY | HOST_SEARCH_IGNORENETERRS))
    return HOST_INVALID_PARAMETER;
  if (!name || !*name) return HOST_INVALID_NAME;
  size_t n = cstrlen(name);
  if (n >= kHostNameMax) return HOST_FILENAME_EXCED_RANGE;
  if (!buf) return HOST_INVALID_PARAMETER;
  size_t len;

  // A name with a directory or a drive is not searched for.
  bool bare = name[1] != ':';
  for (const char *p = name; *p; ++p)
    if (is_sep(*p)) bare = false;
  if (!bare) {
    if (!is_file(name)) return HOST_FILE_NOT_FOUND;
    return full_name(name, buf, room, &len);
  }

  if ((flags & HOST_SEARCH_CUR_DIRECTORY) && is_file(name))
    return full_name(name, buf, room, &len);

  char candidate[kHostNameMax];
  for (const char *p = list ? list : ""; *p;) {
    size_t e = list_element(p);
    if (e > 0) {
      char endc = p[e - 1];
      size_t sep = is_sep(endc) || endc == ':' ? 0 : 1;
      // An element too long to make a host name with this one is passed over.
      if (e + sep + n < kHostNameMax) {
        for (size_t i = 0; i < e; ++i) candidate[i] = p[i];
        if (sep) candidate[e] = '\\';
        for (size_t i = 0; i <= n; ++i) candidate[e + sep + i] = name[i];
        if (is_file(candidate)) return full_name(candidate, buf, room, &len);
      }
    }
    p += e;
    if (*p == ';' || *p == ':') ++p;
  }
  return HOST_FILE_NOT_FOUND;
}
