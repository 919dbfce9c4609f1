// status87.cpp - _status87: the x87 status word.
#include <float.h>

extern "C" unsigned int _status87(void) {
  unsigned short sw;
  __asm__ volatile("fnstsw %0" : "=m"(sw));
  return sw;
}
