// isprint.cpp - isprint: the print bit of a byte's entry in the current class
// table (one load and a mask; EOF has an entry of its own).
#include <ctype.h>

extern "C" int isprint(int c) { return _ctype[c] & _IS_PRINT; }
