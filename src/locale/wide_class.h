// wide_class.h - the wide classification functions' lookup: the narrow
// class table below 256, else the class page of the high byte in the wide
// tables (no page: no class). They read the exported tables directly,
// without a call through the LC_CTYPE object.
#pragma once

#include <ctype.h>
#include <wctype.h>

namespace xrun::locale {

// The page of w's high byte in a wide table's index (0: none, also when
// there is no index). The case maps' indexes work the same way.
inline unsigned wide_page(const unsigned char *index, wint_t w) {
  return index ? index[(w >> 8) & 0xFF] : 0;
}

inline int wide_class(wint_t w, unsigned bit) {
  if ((int)w < 256) return _ctype[(int)w] & bit;
  unsigned page = wide_page(_ctype_ctypeidx, w);
  if (page == 0) return 0;
  return (int)(_ctype_mask[page * 256 + (w & 0xFF)] & bit);
}

}  // namespace xrun::locale
