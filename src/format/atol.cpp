// atol.cpp - atol: decimal text to long, wrapping, never setting errno.
#include <stdlib.h>

#include "format/int_scan.h"

extern "C" long atol(const char *text) { return (long)xrun::format::int_decimal_wrap(text); }
