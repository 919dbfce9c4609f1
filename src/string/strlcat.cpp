// strlcat.cpp - strlcat: appends a string to the one in a buffer of `size`
// bytes, as much as fits, always terminated; returns the length the whole
// result would have. A buffer holding no NUL within size bytes is left
// alone and counts as size bytes long.
#include <string.h>

extern "C" size_t strlcat(char *__restrict dst, const char *__restrict src, size_t size) {
  size_t have = strnlen(dst, size);
  size_t len = strlen(src);
  if (have == size) return size + len;
  size_t room = size - have - 1;
  size_t n = len < room ? len : room;
  memcpy(dst + have, src, n);
  dst[have + n] = 0;
  return have + len;
}
