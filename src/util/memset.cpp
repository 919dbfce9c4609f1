// memset.cpp - fills n bytes with one value.
#include <string.h>

extern "C" void *memset(void *dst, int c, size_t n) {
  void *d = dst;
  unsigned v = (unsigned char)c * 0x01010101u;
  __asm__ volatile("rep stosl\n\t"
                   "movl %3, %%ecx\n\t"
                   "rep stosb"
                   : "+D"(d), "=&c"(n)
                   : "a"(v), "r"(n & 3), "1"(n >> 2)
                   : "memory");
  return dst;
}
