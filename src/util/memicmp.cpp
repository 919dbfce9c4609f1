// memicmp.cpp - compares n bytes without regard to case: the difference of
// the lower-case map entries of the first pair that differs.
#include <string.h>

#include "util/case_map.h"

extern "C" int memicmp(const void *a, const void *b, size_t n) {
  const unsigned short *lower = xrun::util::lower_map();
  const unsigned char *p = (const unsigned char *)a;
  const unsigned char *q = (const unsigned char *)b;
  for (; n; --n, ++p, ++q) {
    short x = (short)lower[*p], y = (short)lower[*q];
    if (x != y) return x - y;
  }
  return 0;
}
