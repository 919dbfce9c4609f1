// memcpy.cpp - copies n bytes between blocks that do not overlap.
#include <string.h>

extern "C" void *memcpy(void *__restrict dst, const void *__restrict src, size_t n) {
  void *d = dst;
  // Words first, then the remaining bytes.
  __asm__ volatile("rep movsl\n\t"
                   "movl %3, %%ecx\n\t"
                   "rep movsb"
                   : "+D"(d), "+S"(src), "=&c"(n)
                   : "r"(n & 3), "2"(n >> 2)
                   : "memory");
  return dst;
}
