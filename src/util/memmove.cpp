// memmove.cpp - copies n bytes between blocks that may overlap.
#include <string.h>

extern "C" void *memmove(void *dst, const void *src, size_t n) {
  unsigned char *d = (unsigned char *)dst;
  const unsigned char *s = (const unsigned char *)src;
  if (d == s || n == 0) return dst;
  if (d < s || d >= s + n) return memcpy(dst, src, n);
  // Destination above an overlapping source: copy from the end down.
  unsigned char *de = d + n - 1;
  const unsigned char *se = s + n - 1;
  __asm__ volatile("std\n\trep movsb\n\tcld" : "+D"(de), "+S"(se), "+c"(n) : : "memory");
  return dst;
}
