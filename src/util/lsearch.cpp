// lsearch.cpp - _lsearch: linear search of an array that appends the key
// when it is missing (the caller provides the room).
#include <search.h>
#include <string.h>

extern "C" void *_lsearch(const void *key, void *base, unsigned int *count,
                          unsigned int size, int (*compare)(const void *, const void *)) {
  char *p = (char *)base, *end = p + (size_t)size * *count;
  for (; p < end; p += size)
    if (compare(key, p) == 0) return p;
  memcpy(end, key, size);
  ++*count;
  return end;
}
