// get_err_msg.cpp - _GetErrMsg: the text of an error number in one of the
// calling thread's two message buffers.
#include <errno.h>
#include <stdlib.h>
#include <xrun.h>

#include "core/message.h"
#include "core/thread_data.h"

using namespace xrun::core;

// With a number: the strerror buffer and that number. Without: the perror
// buffer and the thread's errno. Null if the buffer cannot be allocated.
extern "C" char *_GetErrMsg(const int *number, const char *prefix) {
  _thread_data *d = thread_data();
  char **slot = number ? &d->strerror_buf : &d->perror_buf;
  if (!*slot) {
    *slot = (char *)malloc(kMessageBufferSize);
    if (!*slot) return nullptr;
  }
  int n = number ? *number : d->errno_value;
  char code[12];
  const char *inserts[1] = {code};
  int count = 0;
  if (n == EHOSTERR) {
    _itoa(d->doserrno, code, 10);
    count = 1;
  }
  format_message(n, *slot, kMessageBufferSize, prefix, inserts, count);
  return *slot;
}
