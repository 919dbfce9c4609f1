// strtol.cpp - strtol: text to a signed 32-bit integer.
#include <errno.h>
#include <stdlib.h>

#include "format/int_scan.h"

extern "C" long strtol(const char *__restrict text, char **__restrict end, int base) {
  using namespace xrun::format;
  return int_to_long(int_parse(text, end, base), EDOM);
}
