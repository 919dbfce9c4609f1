// strlcpy.cpp - strlcpy: copies as much of a string as fits in a buffer of
// `size` bytes, always terminated (when size > 0); returns the source's
// length, so a result >= size tells the copy was cut.
#include <string.h>

extern "C" size_t strlcpy(char *__restrict dst, const char *__restrict src, size_t size) {
  size_t len = strlen(src);
  if (size) {
    size_t n = len < size - 1 ? len : size - 1;
    memcpy(dst, src, n);
    dst[n] = 0;
  }
  return len;
}
