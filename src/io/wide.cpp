// wide.cpp - reading, writing and pushing back wide characters: a lead
// byte of the current code page (the lead-byte table of the global record)
// and the byte after it form one character when MB_CUR_MAX says the code
// set has double-byte characters.
#include "io/wide.h"

#include <errno.h>
#include <stdlib.h>

#include "io/stream.h"
#include "locale/lead_bytes.h"

namespace xrun::io {

namespace {

using locale::Lead;
using locale::lead_test;

// A double-byte value: a lead byte above a trail byte that is not 0.
bool double_byte(wint_t c) {
  return c <= 0xFFFF && (c & 0xFF) != 0 && lead_test((unsigned char)(c >> 8)) == Lead::kLead;
}

wint_t bad_character() {
  errno = EILSEQ;
  return WEOF;
}

}  // namespace

wint_t read_wide_unlocked(FILE *f) {
  int c = read_char_unlocked(f);
  if (c == EOF) return WEOF;
  if (MB_CUR_MAX == 1) return (wint_t)c;
  Lead l = lead_test((unsigned char)c);
  if (l == Lead::kNoTable) return bad_character();
  if (l == Lead::kNotLead) return (wint_t)c;
  int trail = read_char_unlocked(f);
  if (trail == EOF || trail == 0) return bad_character();
  return (wint_t)(c * 256 + trail);
}

wint_t write_wide_unlocked(wint_t c, FILE *f) {
  if (!write_checks(f, true)) return WEOF;
  if (c >= 256) {
    if (MB_CUR_MAX == 1 || !double_byte(c)) return bad_character();
    unsigned char two[2] = {(unsigned char)(c >> 8), (unsigned char)c};
    return write_block_checked(f, two, 2) == 2 ? c : WEOF;
  }
  if (MB_CUR_MAX == 2 && lead_test((unsigned char)c) == Lead::kLead) return bad_character();
  return put_char_checked((int)c, f) == EOF ? WEOF : c;
}

wint_t unget_wide_unlocked(wint_t c, FILE *f) {
  if (c >= 256) {
    if (MB_CUR_MAX == 1 || !double_byte(c)) return bad_character();
    // The trail byte first, so that the lead byte is read first.
    if (unget_char_unlocked((int)(c & 0xFF), f) == EOF) return WEOF;
    if (unget_char_unlocked((int)(c >> 8), f) == EOF) {
      --f->_npush;
      return WEOF;
    }
    return c;
  }
  if (MB_CUR_MAX == 2 && lead_test((unsigned char)c) == Lead::kLead) return bad_character();
  return unget_char_unlocked((int)c, f) == EOF ? WEOF : c;
}

}  // namespace xrun::io
