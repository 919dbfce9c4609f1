/* stream_open.c - opening and closing a stream while many others are open:
   each step opens one more stream on a file and closes the oldest one, so
   that the number of open streams stays the same. With 4 streams open and
   with 4,000 (all on the same file, which is where sharing has the most to
   look at), the time of a step should be the same.
   Results: ticks per fopen and fclose pair. The file lives in /tmp and is
   removed at the end. */
#include <stdio.h>

#include "bench.h"

#define MANY 4000u
#define STEPS 4000u

static const char *const path = "/tmp/xrun_bench_stream_open.dat";
static FILE *ring[MANY];

static uint64_t run(uint32_t open_count) {
  uint32_t oldest = 0;
  for (uint32_t i = 0; i < open_count; ++i)
    if (!(ring[i] = fopen(path, "r"))) bench_fail("fopen (filling)");
  uint64_t start = bench_cycles();
  for (uint32_t s = 0; s < STEPS; ++s) {
    FILE *f = fopen(path, "r");
    if (!f) bench_fail("fopen");
    if (fclose(ring[oldest]) != 0) bench_fail("fclose");
    ring[oldest] = f;
    oldest = (oldest + 1) % open_count;
  }
  uint64_t t = bench_cycles() - start;
  for (uint32_t i = 0; i < open_count; ++i)
    if (fclose(ring[i]) != 0) bench_fail("fclose (emptying)");
  return t;
}

int main(int argc, char **argv) {
  uint32_t reps = bench_arg(argc, argv, 2, 5);
  uint64_t few = ~(uint64_t)0, many = ~(uint64_t)0;
  FILE *f = fopen(path, "w");
  if (!f || fputs("data\n", f) == EOF || fclose(f) != 0) bench_fail("making the file");
  bench_describe("open_close_4", "fopen+fclose, 4 streams open");
  bench_describe("open_close_4000", "fopen+fclose, 4,000 open");
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    uint64_t t = run(4);
    if (t < few) few = t;
    t = run(MANY);
    if (t < many) many = t;
  }
  bench_remove(path);
  bench_result("open_close_4", few, STEPS);
  bench_result("open_close_4000", many, STEPS);
  bench_end();
  return 0;
}
