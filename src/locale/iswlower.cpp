// iswlower.cpp - iswlower: the lower class of a wide character.
#include <wctype.h>

#include "locale/wide_class.h"

extern "C" int iswlower(wint_t w) { return xrun::locale::wide_class(w, _IS_LOWER); }
