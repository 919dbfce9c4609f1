// random.cpp - random and srandom: a generator of 31-bit numbers with one
// state per process, apart from rand's per-thread seed (a program's rand
// sequence is not disturbed by them). The state is a 64-bit linear
// congruential word whose high 31 bits are the result; it moves on by
// compare-and-exchange, so threads share it without a lock and no call
// makes a system call. Before any srandom the state is srandom(1)'s.
#include <stdlib.h>
#include <stdint.h>

namespace {

constexpr uint64_t kMul = 6364136223846793005ull;
constexpr uint64_t kAdd = 1442695040888963407ull;

// What srandom(seed) leaves: the seed, stirred once so that small seeds
// do not start with small numbers.
constexpr uint64_t seeded(unsigned int seed) { return ((uint64_t)seed ^ 0x5DEECE66Dull) * kMul + kAdd; }

uint64_t g_state = seeded(1);

}  // namespace

extern "C" {

long random(void) {
  uint64_t old = __atomic_load_n(&g_state, __ATOMIC_RELAXED), next;
  do next = old * kMul + kAdd;
  while (!__atomic_compare_exchange_n(&g_state, &old, next, true, __ATOMIC_RELAXED,
                                      __ATOMIC_RELAXED));
  return (long)(next >> 33);
}

void srandom(unsigned int seed) { __atomic_store_n(&g_state, seeded(seed), __ATOMIC_RELAXED); }

}  // extern "C"
