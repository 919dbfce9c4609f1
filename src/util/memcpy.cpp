// memcpy.cpp - copies n bytes between blocks that do not overlap.
#include <string.h>

#include "util/block_copy.h"
#include "util/cpu.h"

extern "C" void *memcpy(void *__restrict dst, const void *__restrict src, size_t n) {
  using namespace xrun::util;
  if (g_cpu_features & kCpuSse2) return copy_forward_sse2((char *)dst, (const char *)src, n);
  return copy_forward_first((char *)dst, (const char *)src, n);
}
