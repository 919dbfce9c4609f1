// rand48.cpp - the 48-bit linear congruential generator of POSIX:
// X(n+1) = (a * X(n) + c) mod 2^48, with a = 0x5DEECE66D and c = 0xB
// unless lcong48 set others. drand48, lrand48 and mrand48 step the
// process's own X; erand48, nrand48 and jrand48 step the caller's three
// 16-bit words (low word first) with the same a and c. Results: drand48
// X / 2^48 in [0, 1); lrand48 the high 31 bits; mrand48 the high 32 bits
// as a signed number. srand48(s) makes X the 32 bits of s above 0x330E;
// seed48 sets X and returns the previous one (in a buffer the next call
// reuses); both give a and c back their standard values.
//
// The process's X and the pair (a, c) are single 64-bit words changed by
// atomic operations, so threads share them without a lock.
#include <stdlib.h>
#include <stdint.h>

namespace {

constexpr uint64_t kMask = (1ull << 48) - 1;
constexpr uint64_t kStdA = 0x5DEECE66Dull;
constexpr uint16_t kStdC = 0xB;

// a in the low 48 bits, c in the high 16.
constexpr uint64_t pack(uint64_t a, uint16_t c) { return (a & kMask) | (uint64_t)c << 48; }

uint64_t g_x = 0x1234ABCD330Eull;  // X before any seeding
uint64_t g_ac = pack(kStdA, kStdC);
unsigned short g_previous[3];      // seed48's result

uint64_t step(uint64_t x) {
  uint64_t ac = __atomic_load_n(&g_ac, __ATOMIC_RELAXED);
  return ((ac & kMask) * x + (ac >> 48)) & kMask;
}

uint64_t next_shared() {
  uint64_t old = __atomic_load_n(&g_x, __ATOMIC_RELAXED), next;
  do next = step(old);
  while (!__atomic_compare_exchange_n(&g_x, &old, next, true, __ATOMIC_RELAXED,
                                      __ATOMIC_RELAXED));
  return next;
}

uint64_t from_words(const unsigned short w[3]) {
  return (uint64_t)w[0] | (uint64_t)w[1] << 16 | (uint64_t)w[2] << 32;
}

void to_words(uint64_t x, unsigned short w[3]) {
  w[0] = (unsigned short)x;
  w[1] = (unsigned short)(x >> 16);
  w[2] = (unsigned short)(x >> 32);
}

uint64_t next_user(unsigned short xsubi[3]) {
  uint64_t x = step(from_words(xsubi));
  to_words(x, xsubi);
  return x;
}

// X / 2^48, exact: 48 bits fit a double's 53.
double fraction(uint64_t x) { return (double)x * (1.0 / 281474976710656.0); }

}  // namespace

extern "C" {

double drand48(void) { return fraction(next_shared()); }
double erand48(unsigned short xsubi[3]) { return fraction(next_user(xsubi)); }
long lrand48(void) { return (long)(next_shared() >> 17); }
long nrand48(unsigned short xsubi[3]) { return (long)(next_user(xsubi) >> 17); }
long mrand48(void) { return (long)(int32_t)(uint32_t)(next_shared() >> 16); }
long jrand48(unsigned short xsubi[3]) { return (long)(int32_t)(uint32_t)(next_user(xsubi) >> 16); }

void srand48(long seed) {
  __atomic_store_n(&g_x, ((uint64_t)(uint32_t)seed << 16 | 0x330E), __ATOMIC_RELAXED);
  __atomic_store_n(&g_ac, pack(kStdA, kStdC), __ATOMIC_RELAXED);
}

unsigned short *seed48(unsigned short seed[3]) {
  uint64_t old = __atomic_exchange_n(&g_x, from_words(seed), __ATOMIC_RELAXED);
  __atomic_store_n(&g_ac, pack(kStdA, kStdC), __ATOMIC_RELAXED);
  to_words(old, g_previous);
  return g_previous;
}

void lcong48(unsigned short param[7]) {
  __atomic_store_n(&g_x, from_words(param), __ATOMIC_RELAXED);
  __atomic_store_n(&g_ac, pack(from_words(param + 3), param[6]), __ATOMIC_RELAXED);
}

}  // extern "C"
