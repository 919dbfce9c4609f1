// c_ctype.cpp - the methods of the built-in LC_CTYPE object. They read the
// exported class-table variables, which setlocale keeps equal to the
// current LC_CTYPE object's tables, so they serve any object of this
// layout.
#include "locale/builtin.h"
#include "locale/class_table.h"
#include "locale/wide_class.h"

namespace xrun::locale {
namespace {

// A case mapping: the narrow map below 256, else the wide tables' page of
// the high byte (none: w stays as it is).
wint_t map_case(wint_t w, int narrow, const unsigned char *index, const unsigned short *values) {
  if (w < 256) return _ctype[narrow + (int)w];
  if (w == WEOF) return WEOF;
  unsigned page = wide_page(index, w);
  if (page == 0) return w;
  return values[page * 256 + (w & 0xFF)];
}

}  // namespace

wint_t c_towupper(Ctype *, wint_t w) { return map_case(w, kUpperMap, _ctype_upperidx, _ctype_upper); }

wint_t c_towlower(Ctype *, wint_t w) { return map_case(w, kLowerMap, _ctype_loweridx, _ctype_lower); }

wctype_t c_wctype(Ctype *self, const char *name) {
  const ClassEntry *e = find_class(self, name);
  return e ? e->mask : 0;
}

int c_iswctype(Ctype *, wint_t w, wctype_t mask) {
  int v = (int)w;
  if (v < 256 && (long)mask > 0x8000) {  // extended class: bits in the upper half
    if (!_ctype_cmask || v < 0) return 0;
    return (int)(_ctype_cmask[v] & (mask >> 16));
  }
  static_assert(sizeof(wctype_t) == sizeof(unsigned));  // the mask passes whole
  return wide_class(w, (unsigned)mask);
}

}  // namespace xrun::locale
