// wcstoul.cpp - wcstoul: wide text to an unsigned 32-bit integer. A bad
// base is EINVAL here, where the narrow form reports EDOM.
#include <errno.h>
#include <wchar.h>

#include "format/int_scan.h"

extern "C" unsigned long wcstoul(const wchar_t *__restrict text, wchar_t **__restrict end,
                                 int base) {
  using namespace xrun::format;
  return int_to_ulong(int_parse(text, end, base), EINVAL);
}
