// strtoul.cpp - strtoul: text to an unsigned 32-bit integer.
#include <errno.h>
#include <stdlib.h>

#include "format/int_scan.h"

extern "C" unsigned long strtoul(const char *__restrict text, char **__restrict end, int base) {
  using namespace xrun::format;
  return int_to_ulong(int_parse(text, end, base), EDOM);
}
