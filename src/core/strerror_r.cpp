// strerror_r.cpp - strerror_r (the POSIX form that returns a number): the
// text of an error number, the library's own message for it, in the
// caller's buffer. 0; ERANGE when the buffer cannot hold the whole text
// (it then holds as much as fits, terminated); EINVAL for a number that is
// not one of the library's error numbers (the buffer holds what strerror
// would give). errno is not touched.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "core/message.h"
#include "core/thread_data.h"

namespace {

// The error numbers errno.h names.
bool known_error(int n) {
  static const unsigned char kKnown[] = {
      1,  2,  3,  4,  7,  8,  9,  10, 11, 12, 13, 14, 16, 17, 19, 20, 22, 23, 24, 25, 26,
      28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 44, 45, 46, 47, 49, 51,
      52, 53, 60};
  if (n >= EPERM && n <= ECANCELED) return true;
  for (unsigned char k : kKnown)
    if (n == k) return true;
  return false;
}

}  // namespace

extern "C" int strerror_r(int number, char *buf, size_t size) {
  char text[xrun::core::kMessageBufferSize];
  char code[12];
  const char *inserts[1] = {code};
  int count = 0;
  if (number == EHOSTERR) {
    _itoa(xrun::core::thread_data()->doserrno, code, 10);
    count = 1;
  }
  size_t len = (size_t)xrun::core::format_message(number, text, sizeof text, nullptr, inserts, count);
  int rc = known_error(number) ? 0 : EINVAL;
  if (size == 0) return rc ? rc : ERANGE;
  if (len >= size) {
    memcpy(buf, text, size - 1);
    buf[size - 1] = 0;
    return rc ? rc : ERANGE;
  }
  memcpy(buf, text, len + 1);
  return rc;
}
