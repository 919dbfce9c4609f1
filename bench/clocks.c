/* clocks.c - reading the clocks: clock_gettime of the monotonic and the
   real-time clock, gettimeofday and time, 200,000 calls each, and a
   popen("echo x")/read/pclose round trip (50 of them). Results: ticks per
   call (per round trip for popen). */
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

#include "bench.h"

#define COUNT 200000u
#define PIPES 50u

int main(int argc, char **argv) {
  uint32_t rounds = bench_arg(argc, argv, 1, 1u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best[5] = {~0ull, ~0ull, ~0ull, ~0ull, ~0ull};
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    uint64_t spent[5] = {0, 0, 0, 0, 0};
    long long sum = 0;
    for (uint32_t r = 0; r < rounds; ++r) {
      struct timespec ts;
      struct timeval tv;
      uint64_t start = bench_cycles();
      for (uint32_t i = 0; i < COUNT; ++i) {
        clock_gettime(CLOCK_MONOTONIC, &ts);
        sum += ts.tv_nsec;
      }
      spent[0] += bench_cycles() - start;
      start = bench_cycles();
      for (uint32_t i = 0; i < COUNT; ++i) {
        clock_gettime(CLOCK_REALTIME, &ts);
        sum += ts.tv_nsec;
      }
      spent[1] += bench_cycles() - start;
      start = bench_cycles();
      for (uint32_t i = 0; i < COUNT; ++i) {
        gettimeofday(&tv, NULL);
        sum += tv.tv_usec;
      }
      spent[2] += bench_cycles() - start;
      start = bench_cycles();
      for (uint32_t i = 0; i < COUNT; ++i) sum += time(NULL);
      spent[3] += bench_cycles() - start;
      start = bench_cycles();
      for (uint32_t i = 0; i < PIPES; ++i) {
        FILE *f = popen("echo x", "r");
        if (!f) bench_fail("popen");
        char line[8];
        if (!fgets(line, sizeof line, f) || strcmp(line, "x\n") != 0) bench_fail("popen output");
        if (pclose(f) != 0) bench_fail("pclose status");
      }
      spent[4] += bench_cycles() - start;
    }
    if (sum == 0) bench_fail("no results");
    for (int k = 0; k < 5; ++k)
      if (spent[k] < best[k]) best[k] = spent[k];
  }
  uint64_t ops = (uint64_t)rounds * COUNT;
  bench_describe("clock_monotonic", "clock_gettime(CLOCK_MONOTONIC)");
  bench_describe("clock_realtime", "clock_gettime(CLOCK_REALTIME)");
  bench_describe("gettimeofday", "gettimeofday");
  bench_describe("time_now", "time(NULL)");
  bench_describe("popen_echo", "popen echo x, read, pclose");
  bench_result("clock_monotonic", best[0], ops);
  bench_result("clock_realtime", best[1], ops);
  bench_result("gettimeofday", best[2], ops);
  bench_result("time_now", best[3], ops);
  bench_result("popen_echo", best[4], (uint64_t)rounds * PIPES);
  bench_end();
  return 0;
}
