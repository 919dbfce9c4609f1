// matherr.cpp - _matherr: the library's own math-error handler. Returning 0
// asks for the default result and errno; a program may supply its own
// handler instead.
#include <math.h>

// Weak, so that a program that defines _matherr replaces it at link time.
extern "C" __attribute__((weak)) int _matherr(struct _exception *, int, int) { return 0; }
