// ltoa.cpp - _ltoa: a signed 32-bit value as text in radix 2 to 36; only
// radix 10 shows a sign, every other radix shows the value's 32 bits
// unsigned.
#include <stdlib.h>

extern "C" char *_ltoa(long value, char *buffer, int radix) {
  if (radix == 10 && value < 0) {
    buffer[0] = '-';
    // Negated as unsigned, so that 0x80000000 gives 2147483648.
    _ultoa(0ul - (unsigned long)value, buffer + 1, 10);
    return buffer;
  }
  return _ultoa((unsigned long)value, buffer, radix);
}
