// callback.cpp - _callback_opt_sys, the profiler hooks and the helpers for
// 16-bit code, which this host does not have.
#include <xrun.h>

extern "C" {

unsigned long _callback_opt_sys(unsigned long a, unsigned long b, unsigned long c,
                                unsigned long (*fn)(unsigned long, unsigned long,
                                                    unsigned long)) {
  return fn(a, b, c);
}

void _ProfileHook32(void) {}
void _ProfileHook16(void) {}
void _ProfileHookOpt32(void) {}
void _ProfileThrow32(void *) {}
void _ProfileUnwind32(void *) {}

// There are no 16-bit services on this host: addresses are flat already,
// and there is no 16-bit code to call or stack to align for it.
void *_SegToFlat(void *p) { return p; }
void *_FlatToSeg(void *p) { return p; }
void __ZUK3216(void) {}
void __ZUKThunkProlog(void) {}

}  // extern "C"
