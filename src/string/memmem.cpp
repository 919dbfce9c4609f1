// memmem.cpp - memmem: the first place of a byte pattern in a block; an
// empty pattern is found at the start.
#include <string.h>

extern "C" void *memmem(const void *block, size_t n, const void *pattern, size_t m) {
  const unsigned char *s = (const unsigned char *)block;
  const unsigned char *p = (const unsigned char *)pattern;
  if (m == 0) return (void *)s;
  if (m > n) return nullptr;
  // Candidates are the places of the pattern's first byte that leave room
  // for the whole pattern.
  const unsigned char *last = s + (n - m);
  for (const unsigned char *q = s; q <= last;) {
    q = (const unsigned char *)memchr(q, p[0], (size_t)(last - q) + 1);
    if (!q) return nullptr;
    if (memcmp(q + 1, p + 1, m - 1) == 0) return (void *)q;
    ++q;
  }
  return nullptr;
}
