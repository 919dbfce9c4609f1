// rand_r.cpp - rand_r: rand's generator run on the caller's seed word, so
// that a given seed yields the sequence rand gives after srand(seed).
#include <stdlib.h>

extern "C" int rand_r(unsigned int *seed) {
  unsigned int s = *seed * 1103515245u + 12345u;
  *seed = s;
  return (int)(s >> 16 & 0x7FFF);
}
