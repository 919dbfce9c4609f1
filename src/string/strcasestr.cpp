// strcasestr.cpp - strcasestr: the first occurrence of a pattern in a
// string with case ignored (both sides lowered through the current
// locale's lower-case map, as strcasecmp does); an empty pattern is found
// at the start.
#include <string.h>

#include "string/case_compare.h"

extern "C" char *strcasestr(const char *s, const char *pattern) {
  size_t m = strlen(pattern);
  if (m == 0) return (char *)s;
  const unsigned short *lower = xrun::string::lower_map();
  unsigned short first = lower[(unsigned char)*pattern];
  for (const char *p = s; *p; ++p)
    if (lower[(unsigned char)*p] == first &&
        xrun::string::compare_folded(p + 1, pattern + 1, m - 1) == 0)
      return (char *)p;
  return nullptr;
}
