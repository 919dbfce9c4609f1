// stricmp.cpp - compares two strings without regard to case.
#include <string.h>

#include "util/case_compare.h"

extern "C" int stricmp(const char *a, const char *b) {
  return xrun::util::compare_folded(a, b, (size_t)-1);
}
