// interruptible.h - blocking calls (keyboard and handle reads) that a
// signal may abandon.
//
// The caller fills the jump buffer with setjmp, then registers the record
// with HostSetExceptionHandler around the blocking call. When a signal
// arrives that a library function further out has to defer, the call is
// abandoned: setjmp returns -1.
#pragma once

#include <setjmp.h>
#include <xrun_host.h>

namespace xrun::core {

struct InterruptibleRegistration {
  HostRegistration reg;  // handler: __crt_interruptible
  jmp_buf jump;
};

}  // namespace xrun::core

extern "C" unsigned long __crt_interruptible(HostExceptionReport *, HostRegistration *,
                                             HostContext *, void *);
