// printf_mb.cpp - the multibyte conversions of the formatting engine. The
// rules here are the C locale's (one byte per character; wide values above
// 255 cannot be converted); the locale's code-set object takes their place
// once the locale model is wired in here.
#include "format/printf_mb.h"

namespace xrun::format {

int mb_cur_max() { return 1; }

int to_multibyte(char *out, wchar_t wc) {
  if ((unsigned)wc > 255) return -1;
  out[0] = (char)wc;
  return 1;
}

int multibyte_length(const char *s, size_t n) { return n == 0 ? -1 : (*s ? 1 : 0); }

}  // namespace xrun::format
