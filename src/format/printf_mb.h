// printf_mb.h - what the formatting engine needs of the multibyte
// conversions: the current MB_CUR_MAX, wctomb and mbrlen.
#pragma once

#include <stddef.h>

namespace xrun::format {

int mb_cur_max();
// The bytes of one wide character (at most mb_cur_max()), or -1 when the
// locale cannot convert it.
int to_multibyte(char *out, wchar_t wc);
// The length of the multibyte character at s (at most n bytes), or -1.
int multibyte_length(const char *s, size_t n);

}  // namespace xrun::format
