// basename.cpp - basename: the last part of a path name, trailing
// separators cut off in place; "." for an empty name or a drive alone.
#include <libgen.h>

#include "fs/path_parts.h"

using namespace xrun::fs;

extern "C" char *basename(char *path) {
  if (!path || !*path) return (char *)".";
  size_t d = drive_length(path);
  if (!path[d]) return (char *)".";
  size_t end = trimmed_end(path, d);
  path[end] = 0;
  if (end == d + 1 && is_sep(path[d])) return path + d;  // the root
  size_t start = end;
  while (start > d && !is_sep(path[start - 1])) --start;
  return path + start;
}
