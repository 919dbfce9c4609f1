// msize.cpp - _msize: the size the caller asked for.
#include "heap/heap.h"

using namespace xrun::heap;

extern "C" size_t _msize(void *p) {
  if (!p) return 0;
  const uint32_t *w = (const uint32_t *)p;
  if (w[-1] == kDebugMarker) return w[-4] - 12;  // the debug block's internal size
  return w[-2];
}
