// toupper.cpp - toupper: the upper-case map entry of a byte in the current
// class table, as a signed 16-bit value (EOF maps to EOF).
#include <ctype.h>

#include "locale/class_table.h"

extern "C" int toupper(int c) { return (short)_ctype[c + xrun::locale::kUpperMap]; }
