// iscntrl.cpp - iscntrl: the cntrl bit of a byte's entry in the current class
// table (one load and a mask; EOF has an entry of its own).
#include <ctype.h>

extern "C" int iscntrl(int c) { return _ctype[c] & _IS_CNTRL; }
