/* errno_addr.c - taking errno's address in a loop: xrunlib's _errno(), the
   system's __errno_location() (both behind the errno macro).
   Result: ticks per access.

   The system declares its function const, which lets the compiler take it
   out of the loop; the access therefore sits in a function the compiler may
   not analyse, in both builds alike. */
#include "bench.h"

static __attribute__((noipa)) int *errno_address(void) { return &errno; }

int main(int argc, char **argv) {
  uint32_t iters = bench_arg(argc, argv, 1, 50000000u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best = ~(uint64_t)0;
  int *first = errno_address(); /* creates the thread's data, untimed */
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    uint32_t mismatches = 0;
    uint64_t start = bench_cycles();
    for (uint32_t i = 0; i < iters; ++i) mismatches += errno_address() != first;
    uint64_t end = bench_cycles();
    if (mismatches) bench_fail("errno moved within one thread");
    if (end - start < best) best = end - start;
  }
  errno = 0;
  *first = 7;
  if (errno != 7) bench_fail("errno is not the word _errno returned");
  bench_result("errno", best, iters);
  bench_end();
  return 0;
}
