/* qsort_int.c - qsort of a million random ints through a comparison
   function. Result: ticks per sort. */
#include <string.h>

#include "bench.h"

#define COUNT 1000000u

static int data[COUNT], work[COUNT];

static int compare_ints(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b;
  return (x > y) - (x < y);
}

int main(int argc, char **argv) {
  uint32_t sorts = bench_arg(argc, argv, 1, 1u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best = ~(uint64_t)0;
  uint32_t seed = 0x2545F491u;
  for (uint32_t i = 0; i < COUNT; ++i) data[i] = (int)bench_rand(&seed);
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    uint64_t total = 0;
    for (uint32_t k = 0; k < sorts; ++k) {
      memcpy(work, data, sizeof work);
      uint64_t start = bench_cycles();
      qsort(work, COUNT, sizeof(int), compare_ints);
      total += bench_cycles() - start;
    }
    for (uint32_t i = 1; i < COUNT; ++i)
      if (work[i - 1] > work[i]) bench_fail("not sorted");
    if (total < best) best = total;
  }
  bench_result("qsort_int", best, sorts);
  bench_end();
  return 0;
}
