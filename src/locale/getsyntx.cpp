// getsyntx.cpp - getsyntx: the syntax record, which setlocale keeps equal
// to the current LC_SYNTAX category.
#include "locale/builtin.h"

extern "C" struct _lc_syntax *getsyntx(void) { return &xrun::locale::g_syntax_record; }
