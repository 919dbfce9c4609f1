// wctob.cpp - wctob: a wide character below 256 as a byte, else EOF. Lead
// bytes are not looked up.
#include <wchar.h>

extern "C" int wctob(wint_t w) { return (int)w < 256 ? (int)w : -1; }
