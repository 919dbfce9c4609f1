/* lock.c - an uncontended lock acquire + release pair: xrunlib's
   _RequestSem/_ReleaseSem, the system's pthread_mutex_lock/unlock.
   Result: ticks per pair. */
#include "bench.h"

static bench_lock_t lock;
static volatile uint32_t counter;

int main(int argc, char **argv) {
  uint32_t iters = bench_arg(argc, argv, 1, 20000000u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best = ~(uint64_t)0;
  bench_lock_init(&lock);
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    counter = 0;
    uint64_t start = bench_cycles();
    for (uint32_t i = 0; i < iters; ++i) {
      bench_lock(&lock);
      counter = counter + 1;
      bench_unlock(&lock);
    }
    uint64_t end = bench_cycles();
    if (counter != iters) bench_fail("the lock loop lost counts");
    if (end - start < best) best = end - start;
  }
  bench_result("lock", best, iters);
  bench_end();
  return 0;
}
