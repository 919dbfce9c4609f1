// strerror_prefixed.cpp - _strerror: the text of the thread's errno behind
// an optional prefix, ending in a newline, in the thread's perror buffer.
#include <string.h>
#include <xrun.h>

#include "core/message.h"

using namespace xrun::core;

// Null when the thread's buffer cannot be allocated.
extern "C" char *_strerror(const char *prefix) {
  char *s = _GetErrMsg(nullptr, prefix);
  if (!s) return nullptr;
  size_t n = strlen(s);
  if (n + 2 <= kMessageBufferSize) {
    s[n] = '\n';
    s[n + 1] = 0;
  }
  return s;
}
