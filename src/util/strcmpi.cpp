// strcmpi.cpp - the second name of stricmp.
#include <string.h>

#include "util/case_compare.h"

extern "C" int strcmpi(const char *a, const char *b) {
  return xrun::util::compare_folded(a, b, (size_t)-1);
}
