// control87.cpp - _control87: reads and changes the x87 control word.
#include <float.h>

extern "C" unsigned int _control87(unsigned int bits, unsigned int mask) {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  // The fields only: the processor reads its reserved bit 6 back as 1.
  unsigned int old = cw & 0x1F3Fu;
  if (mask) {
    unsigned short now = (unsigned short)((cw & ~mask) | (bits & mask));
    __asm__ volatile("fldcw %0" ::"m"(now));
  }
  return old;
}
