// cvt_buffer.h - the per-thread result buffer of _ecvt, _fcvt and _gcvt.
#pragma once

#include <stdint.h>

namespace xrun::format {

// 342 digits (the cap), a carry digit, the terminator, and a little more:
// the classic 343 bytes have no room for a carry at the cap.
inline constexpr unsigned kCvtBufferSize = 352;

// The calling thread's buffer, made on first use; null when there is no
// memory (errno is then ENOMEM).
char *cvt_buffer();

// _ecvt and _fcvt: the digits of a double, given by its bits, into the
// thread's buffer.
char *convert_double(uint64_t bits, int count, int *point, int *sign, bool after_point);

}  // namespace xrun::format
