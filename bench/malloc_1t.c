/* malloc_1t.c - malloc/free churn of mixed small sizes in one thread.
   Result: ticks per free+malloc pair. */
#include "churn.h"

static churn c;

int main(int argc, char **argv) {
  uint32_t iters = bench_arg(argc, argv, 1, 5000000u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best = ~(uint64_t)0;
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    churn_setup(&c, 0x9e3779b9u, iters);
    churn_loop(&c);
    churn_teardown(&c);
    if (c.end - c.start < best) best = c.end - c.start;
  }
  bench_result("malloc_1t", best, iters);
  bench_end();
  return 0;
}
