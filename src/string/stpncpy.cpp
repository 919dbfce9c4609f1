// stpncpy.cpp - stpncpy: strncpy (at most n bytes, the rest of the n
// filled with NULs) returning the first NUL written, or dst + n when the
// source filled all n bytes.
#include <string.h>

extern "C" char *stpncpy(char *__restrict dst, const char *__restrict src, size_t n) {
  size_t len = strnlen(src, n);
  memcpy(dst, src, len);
  memset(dst + len, 0, n - len);
  return dst + len;
}
