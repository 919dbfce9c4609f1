/* qsort_str.c - qsort of 100,000 pointers to random strings (4 to 23
   lower-case letters) through a comparison function that calls strcmp.
   Result: ticks per sort. */
#include <string.h>

#include "bench.h"

#define COUNT 100000u

static char pool[COUNT * 24];
static char *data[COUNT], *work[COUNT];

static int compare_strings(const void *a, const void *b) {
  return strcmp(*(char *const *)a, *(char *const *)b);
}

int main(int argc, char **argv) {
  uint32_t sorts = bench_arg(argc, argv, 1, 4u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best = ~(uint64_t)0;
  uint32_t seed = 0x9E3779B9u;
  char *p = pool;
  for (uint32_t i = 0; i < COUNT; ++i) {
    uint32_t len = 4 + bench_rand(&seed) % 20;
    data[i] = p;
    for (uint32_t j = 0; j < len; ++j) *p++ = (char)('a' + bench_rand(&seed) % 26);
    *p++ = 0;
  }
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    uint64_t total = 0;
    for (uint32_t k = 0; k < sorts; ++k) {
      memcpy(work, data, sizeof work);
      uint64_t start = bench_cycles();
      qsort(work, COUNT, sizeof(char *), compare_strings);
      total += bench_cycles() - start;
    }
    for (uint32_t i = 1; i < COUNT; ++i)
      if (strcmp(work[i - 1], work[i]) > 0) bench_fail("not sorted");
    if (total < best) best = total;
  }
  bench_result("qsort_str", best, sorts);
  bench_end();
  return 0;
}
