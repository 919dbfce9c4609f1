// clear87.cpp - _clear87: the x87 status word, and its exception flags cleared.
#include <float.h>

extern "C" unsigned int _clear87(void) {
  unsigned short sw;
  __asm__ volatile("fnstsw %0\n\tfnclex" : "=m"(sw));
  return sw;
}
