// ultoa.cpp - _ultoa: an unsigned 32-bit value as text in radix 2 to 36.
#include <stdlib.h>

extern "C" char *_ultoa(unsigned long value, char *buffer, int radix) {
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // 32 binary digits and the NUL; digits go in from the end, least
  // significant first.
  char work[33];
  int i = 32;
  work[i] = 0;
  unsigned long base = (unsigned long)radix;
  do {
    work[--i] = digits[value % base];
    value /= base;
  } while (value && i > 0);  // the bound only matters for a radix below 2
  int n = 0;
  do buffer[n] = work[i + n]; while (work[i + n++]);
  return buffer;
}
