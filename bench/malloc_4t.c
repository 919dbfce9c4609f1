/* malloc_4t.c - the churn of malloc_1t in four threads at once, each with
   its own ring, filled by the thread itself before the start. The threads
   start together; the time is the wall span from the start signal to the
   last thread's end, per step of one thread (so perfect scaling gives the
   single-thread figure). */
#include "churn.h"

#define THREADS 4

static churn c[THREADS];
static volatile int ready, go;

static void worker(void *arg) {
  churn *w = (churn *)arg;
  churn_setup(w, w->seed, w->iters);
  __atomic_add_fetch(&ready, 1, __ATOMIC_ACQ_REL);
  while (!__atomic_load_n(&go, __ATOMIC_ACQUIRE)) __builtin_ia32_pause();
  churn_loop(w);
  churn_teardown(w);
}

int main(int argc, char **argv) {
  uint32_t iters = bench_arg(argc, argv, 1, 2000000u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best = ~(uint64_t)0;
  bench_thread t[THREADS];
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    ready = 0;
    go = 0;
    for (int i = 0; i < THREADS; ++i) {
      c[i].seed = 0x9e3779b9u + 0x1000193u * (uint32_t)i;
      c[i].iters = iters;
      bench_thread_start(&t[i], worker, &c[i]);
    }
    while (__atomic_load_n(&ready, __ATOMIC_ACQUIRE) != THREADS) __builtin_ia32_pause();
    uint64_t start = bench_cycles();
    __atomic_store_n(&go, 1, __ATOMIC_RELEASE);
    for (int i = 0; i < THREADS; ++i) bench_thread_join(&t[i]);
    uint64_t end = start;
    for (int i = 0; i < THREADS; ++i)
      if (c[i].end > end) end = c[i].end;
    if (end - start < best) best = end - start;
  }
  bench_result("malloc_4t", best, iters);
  bench_end();
  return 0;
}
