// wide_format.h - the common body of the wide-character printf family.
#pragma once

#include <stdarg.h>
#include <stddef.h>

namespace xrun::format {

// Formats the wide format into at most n - 1 wide characters of dst (and a
// terminating 0), through the narrow engine and the thread's work buffer.
// Returns the number of wide characters stored, or -1.
int wide_format(wchar_t *dst, size_t n, const wchar_t *format, va_list args, int ieee);

}  // namespace xrun::format
