// printf_mb.cpp - the multibyte conversions of the formatting engine: those
// of the current locale's code set.
#include "format/printf_mb.h"

#include <stdlib.h>

namespace xrun::format {

int mb_cur_max() { return MB_CUR_MAX; }

int to_multibyte(char *out, wchar_t wc) { return wctomb(out, wc); }

// mblen, not mbrlen: the code sets here keep no shift state, and mblen
// leaves errno alone on a bad character.
int multibyte_length(const char *s, size_t n) { return mblen(s, n); }

}  // namespace xrun::format
