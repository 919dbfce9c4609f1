// wide.h - the wide-character forms of reading, writing and pushing back,
// for callers that hold the stream lock. Wide characters are double-byte
// codes: lead byte times 256 plus trail byte, or a single byte.
#pragma once

#include <stdio.h>

namespace xrun::io {

wint_t read_wide_unlocked(FILE *f);
wint_t write_wide_unlocked(wint_t c, FILE *f);
wint_t unget_wide_unlocked(wint_t c, FILE *f);

}  // namespace xrun::io
