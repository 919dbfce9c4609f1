// isspace.cpp - isspace: the space bit of a byte's entry in the current class
// table (one load and a mask; EOF has an entry of its own).
#include <ctype.h>

extern "C" int isspace(int c) { return _ctype[c] & _IS_SPACE; }
