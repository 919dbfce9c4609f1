// wcstol.cpp - wcstol: wide text to a signed 32-bit integer. A bad base
// is EINVAL here, where the narrow form reports EDOM.
#include <errno.h>
#include <wchar.h>

#include "format/int_scan.h"

extern "C" long wcstol(const wchar_t *__restrict text, wchar_t **__restrict end, int base) {
  using namespace xrun::format;
  return int_to_long(int_parse(text, end, base), EINVAL);
}
