// stpcpy.cpp - stpcpy: copies a string and returns the end of the copy
// (its terminating NUL), so that copies can be chained.
#include <string.h>

extern "C" char *stpcpy(char *__restrict dst, const char *__restrict src) {
  size_t n = strlen(src);
  memcpy(dst, src, n + 1);
  return dst + n;
}
