// dirname.cpp - dirname: the directory part of a path name, cut off in
// place; "." for a name without one (the drive is kept: "C:a" gives "C:").
#include <libgen.h>

#include "fs/path_parts.h"

using namespace xrun::fs;

extern "C" char *dirname(char *path) {
  if (!path || !*path) return (char *)".";
  size_t d = drive_length(path);
  if (!path[d]) return path;  // "C:"
  size_t i = trimmed_end(path, d);
  if (i == d + 1 && is_sep(path[d])) {  // the root
    path[i] = 0;
    return path;
  }
  while (i > d && !is_sep(path[i - 1])) --i;  // the last part goes
  if (i == d) {
    if (!d) return (char *)".";
    path[d] = 0;
    return path;
  }
  while (i > d + 1 && is_sep(path[i - 1])) --i;  // and the separators before it
  path[i] = 0;
  return path;
}
