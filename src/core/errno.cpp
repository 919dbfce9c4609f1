// errno.cpp - _errno and __doserrno: the calling thread's error words.
#include <errno.h>

#include "core/thread_data.h"

extern "C" int *_errno(void) { return &xrun::core::thread_data()->errno_value; }

extern "C" int *__doserrno(void) { return &xrun::core::thread_data()->doserrno; }
