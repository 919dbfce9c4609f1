/* printf_file.c - fprintf of short lines to a file (binary mode, so that
   both libraries write the same bytes), with the file's buffering as
   fopen gives it. The file stays in /tmp, replaced by every run.
   Result: ticks per fprintf call. */
#include <stdio.h>

#include "bench.h"

#define FILE_NAME "/tmp/xrun_bench_printf_file.tmp"

static uint64_t run(uint32_t calls) {
  FILE *f = fopen(FILE_NAME, "wb");
  if (!f) bench_fail("fopen");
  uint64_t start = bench_cycles();
  for (uint32_t i = 0; i < calls; ++i)
    if (fprintf(f, "line %u: value=%d name=%s\n", i, (int)(i * 7u) - 1000, "record") < 0)
      bench_fail("fprintf");
  uint64_t end = bench_cycles();
  if (fclose(f) != 0) bench_fail("fclose");
  return end - start;
}

int main(int argc, char **argv) {
  uint32_t calls = bench_arg(argc, argv, 1, 200000u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best = ~(uint64_t)0;
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    uint64_t t = run(calls);
    if (t < best) best = t;
  }
  bench_result("fprintf_lines", best, calls);
  bench_end();
  return 0;
}
