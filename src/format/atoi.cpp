// atoi.cpp - atoi: decimal text to int, wrapping, never setting errno.
#include <stdlib.h>

#include "format/int_scan.h"

extern "C" int atoi(const char *text) { return (int)xrun::format::int_decimal_wrap(text); }
