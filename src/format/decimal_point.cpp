// decimal_point.cpp - the decimal-point character of the formatting engine.
#include "format/printf_core.h"
#include "locale/builtin.h"

namespace xrun::format {

// The first character of the current numeric category's decimal-point
// string (an empty string counts as '.').
char decimal_point() {
  const char *s = xrun::locale::g_current.numeric->decimal_point;
  return s && *s ? *s : '.';
}

}  // namespace xrun::format
