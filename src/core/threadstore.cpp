// threadstore.cpp - the per-thread words of the program and of C++ support,
// and the thread identifier.
#include <process.h>

#include "core/thread_data.h"

extern "C" void **_threadstore(void) { return &xrun::core::thread_data()->user; }

extern "C" void **__cppstore(void) { return &xrun::core::thread_data()->cpp; }

// The word in the thread's information block: no host call, no data block.
extern "C" unsigned long *__threadid(void) { return &HostCurrentTib()->tid; }
