// path_parts.h - what basename and dirname share: the length of a name's
// drive prefix and the end of its text once trailing separators are cut.
#pragma once

#include <string.h>

#include "fs/fs.h"

namespace xrun::fs {

// 2 for a leading drive ("C:"), else 0.
inline size_t drive_length(const char *p) {
  char d = p[0];
  return ((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z')) && p[1] == ':' ? 2 : 0;
}

// The end of the name without its trailing separators; a name that is
// nothing but separators after the drive keeps its first one.
inline size_t trimmed_end(const char *p, size_t drive) {
  size_t i = strlen(p);
  while (i > drive + 1 && is_sep(p[i - 1])) --i;
  return i;
}

}  // namespace xrun::fs
