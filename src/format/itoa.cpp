// itoa.cpp - _itoa: an int as text in radix 2 to 36. int and long are both
// 32 bits here, so it is _ltoa.
#include <stdlib.h>

static_assert(sizeof(int) == sizeof(long));

extern "C" char *_itoa(int value, char *buffer, int radix) {
  return _ltoa(value, buffer, radix);
}
