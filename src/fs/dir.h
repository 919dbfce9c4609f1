// dir.h - the reading state behind a DIR: the host's directory handle and
// a buffer of its records, read a buffer at a time.
#pragma once

#include <dirent.h>
#include <xrun_host.h>

namespace xrun::fs {

inline constexpr unsigned long kDirMagic = 0x52494458u;  // "XDIR" while open
inline constexpr unsigned long kDirBuffer = 4096;

}  // namespace xrun::fs

struct __xrun_dir {
  unsigned long magic;  // kDirMagic while open, 0 once closed
  unsigned long handle;
  unsigned long used;   // bytes of records in buf
  unsigned long at;     // offset of the next record
  struct dirent entry;
  alignas(8) unsigned char buf[xrun::fs::kDirBuffer];
};

namespace xrun::fs {

inline bool dir_open(const DIR *d) { return d && d->magic == kDirMagic; }

}  // namespace xrun::fs
