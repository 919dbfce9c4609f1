// strtok.cpp - splits a string into tokens, keeping its position in the
// calling thread's data block.
#include <string.h>

#include "core/thread_data.h"
#include "util/byte_set.h"

extern "C" char *strtok(char *__restrict s, const char *__restrict delimiters) {
  _thread_data *d = xrun::core::thread_data();
  unsigned char *p = (unsigned char *)(s ? s : d->strtok_pos);
  if (!p) return nullptr;  // no string yet on this thread: nothing to split
  xrun::util::ByteSet delim(delimiters);
  while (*p && delim.has(*p)) ++p;
  if (!*p) {
    d->strtok_pos = (char *)p;
    return nullptr;
  }
  unsigned char *token = p;
  while (*p && !delim.has(*p)) ++p;
  if (*p) *p++ = 0;
  d->strtok_pos = (char *)p;
  return (char *)token;
}
