// iswcntrl.cpp - iswcntrl: the cntrl class of a wide character.
#include <wctype.h>

#include "locale/wide_class.h"

extern "C" int iswcntrl(wint_t w) { return xrun::locale::wide_class(w, _IS_CNTRL); }
