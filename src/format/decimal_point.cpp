// decimal_point.cpp - the decimal-point character of the formatting engine.
#include "format/printf_core.h"

namespace xrun::format {

// The first character of the current numeric category's decimal-point
// string; the C locale's "." until the locale model is wired in here.
char decimal_point() { return '.'; }

}  // namespace xrun::format
