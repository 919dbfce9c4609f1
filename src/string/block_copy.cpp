// block_copy.cpp - the copy kernels behind memcpy and memmove.
//
// Up to 16 bytes, whole 8-byte (SSE2) or 4-byte units where the length
// allows, the last one overlapping the first. Beyond that, with SSE2, the
// bulk moves in 16-byte units stored at aligned addresses; the first and
// last 16 bytes are loaded before anything is stored and written last,
// unaligned, which covers the ragged ends. Every byte is loaded before a
// store could overwrite it, so the kernels are correct for overlapping
// blocks in their direction. Large forward copies use rep movsb where the
// processor reports it fast, except when the blocks overlap or the
// destination lies 1 to 63 bytes above the source modulo 4096: that
// distance makes the string instruction many times slower on some
// processors. Without SSE2 the copies move 4-byte words and then the
// remaining bytes.
#include "string/block_copy.h"

#include <stdint.h>

#include "string/cpu.h"
#include "string/simd.h"
#include "string/small_copy.h"

namespace xrun::string {
namespace {

constexpr size_t kRepMin = 2048;

bool rep_movsb_fits(const char *d, const char *s, size_t n) {
  if (!(g_cpu_features & kCpuErms) || n < kRepMin || (s < d + n && d < s + n)) return false;
  size_t distance = (uintptr_t)(d - s) & 4095;
  return distance == 0 || distance >= 64;
}

void *forward_words(char *dst, const char *s, size_t n) {
  char *d = dst;
  __asm__ volatile("rep movsl\n\t"
                   "movl %3, %%ecx\n\t"
                   "rep movsb"
                   : "+D"(d), "+S"(s), "=&c"(n)
                   : "r"(n & 3), "2"(n >> 2)
                   : "memory");
  return dst;
}

// Words from the top down, then the 0 to 3 bytes at the bottom.
void *backward_words(char *d, const char *s, size_t n) {
  size_t words = n >> 2, bytes = n & 3;
  char *dw = d + n - 4;
  const char *sw = s + n - 4;
  __asm__ volatile("std\n\t"
                   "rep movsl\n\t"
                   "cld"
                   : "+D"(dw), "+S"(sw), "+c"(words)
                   :
                   : "memory");
  while (bytes--) d[bytes] = s[bytes];
  return d;
}

}  // namespace

XRUN_SSE2 void *copy_forward_sse2(char *d, const char *s, size_t n) {
  if (n < 16) {
    copy_small<unsigned long long>(d, s, n);
    return d;
  }
  V16 head = loadu(s), tail = loadu(s + n - 16);
  char *last = d + n - 16;
  if (n > 32) {
    if (rep_movsb_fits(d, s, n)) {
      // The string instruction runs fastest from an aligned destination:
      // the first 64 bytes go unaligned, the rest from the next multiple
      // of 64.
      V16 a = loadu(s + 16), b = loadu(s + 32), c = loadu(s + 48);
      storeu(d, head);
      storeu(d + 16, a);
      storeu(d + 32, b);
      storeu(d + 48, c);
      size_t skew = 64 - ((uintptr_t)d & 63);
      char *p = d + skew;
      const char *q = s + skew;
      size_t rest = n - skew;
      __asm__ volatile("rep movsb" : "+D"(p), "+S"(q), "+c"(rest) : : "memory");
      return d;
    }
    size_t skew = 16 - ((uintptr_t)d & 15);
    char *p = d + skew;
    const char *q = s + skew;
    for (; p + 64 <= last; p += 64, q += 64) {
      V16 a = loadu(q), b = loadu(q + 16), c = loadu(q + 32), e = loadu(q + 48);
      store(p, a);
      store(p + 16, b);
      store(p + 32, c);
      store(p + 48, e);
    }
    for (; p < last; p += 16, q += 16) store(p, loadu(q));
  }
  storeu(d, head);
  storeu(last, tail);
  return d;
}

XRUN_SSE2 void *copy_backward_sse2(char *d, const char *s, size_t n) {
  if (n < 16) {
    copy_small<unsigned long long>(d, s, n);
    return d;
  }
  V16 head = loadu(s), tail = loadu(s + n - 16);
  if (n > 32) {
    size_t skew = (uintptr_t)(d + n) & 15;
    char *p = d + n - skew;  // units end at p
    const char *q = s + n - skew;
    for (; p - 64 >= d + 16; p -= 64, q -= 64) {
      V16 a = loadu(q - 16), b = loadu(q - 32), c = loadu(q - 48), e = loadu(q - 64);
      store(p - 16, a);
      store(p - 32, b);
      store(p - 48, c);
      store(p - 64, e);
    }
    for (; p > d + 16; p -= 16, q -= 16) store(p - 16, loadu(q - 16));
  }
  storeu(d + n - 16, tail);
  storeu(d, head);
  return d;
}

void *copy_forward_first(char *d, const char *s, size_t n) {
  if (cpu_has_sse2()) return copy_forward_sse2(d, s, n);
  if (n <= 16) {
    copy_small<unsigned>(d, s, n);
    return d;
  }
  return forward_words(d, s, n);
}

void *copy_backward_first(char *d, const char *s, size_t n) {
  if (cpu_has_sse2()) return copy_backward_sse2(d, s, n);
  if (n <= 16) {
    copy_small<unsigned>(d, s, n);
    return d;
  }
  return backward_words(d, s, n);
}

}  // namespace xrun::string
