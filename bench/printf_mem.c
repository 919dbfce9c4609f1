/* printf_mem.c - sprintf into memory: integer and string mixes, and %g,
   %.17g, %f and %e of a spread of doubles.
   Result: ticks per sprintf call, one line per format.

   The doubles are fixed by a small generator: mantissas over [1, 10) and
   decimal exponents from -12 to +19, both signs, so %f prints up to about
   30 digits and %e/%g cover both notations. */
#include <stdio.h>
#include <string.h>

#include "bench.h"

#define NVALUES 1024

static double values[NVALUES];
static char out[512];
static volatile uint32_t sink;

static uint32_t next_random(uint32_t *s) {
  *s = *s * 1664525u + 1013904223u;
  return *s >> 8;
}

static void make_values(void) {
  uint32_t s = 12345;
  for (int i = 0; i < NVALUES; ++i) {
    double m = 1.0 + (double)(next_random(&s) & 0xFFFFFF) / (double)0x1000000 * 9.0;
    int e = (int)(next_random(&s) % 32) - 12;
    double p = 1.0;
    for (int k = 0; k < (e < 0 ? -e : e); ++k) p *= 10.0;
    values[i] = (e < 0 ? m / p : m * p) * ((next_random(&s) & 1) ? -1.0 : 1.0);
  }
}

enum { INTS, STRINGS, G, G17, F, E, NFORMATS };
static const char *const names[NFORMATS] = {"sprintf_int", "sprintf_str", "sprintf_g",
                                            "sprintf_17g", "sprintf_f", "sprintf_e"};

static uint64_t run(int which, uint32_t calls) {
  static const char *const words[4] = {"alpha", "be", "gamma-delta", "x"};
  uint32_t acc = 0;
  uint64_t start = bench_cycles();
  for (uint32_t i = 0; i < calls; ++i) {
    double v = values[i % NVALUES];
    switch (which) {
      case INTS:
        acc += (uint32_t)sprintf(out, "%d %5u %x %-6ld|%08X", (int)(i * 2654435761u), i,
                                 i * 40503u, (long)i - 5000, i);
        break;
      case STRINGS:
        acc += (uint32_t)sprintf(out, "%s=%-12s [%.3s] %c %s", words[i & 3], words[(i >> 2) & 3],
                                 words[(i >> 4) & 3], 'a' + (int)(i % 26), "end of line");
        break;
      case G: acc += (uint32_t)sprintf(out, "%g", v); break;
      case G17: acc += (uint32_t)sprintf(out, "%.17g", v); break;
      case F: acc += (uint32_t)sprintf(out, "%f", v); break;
      case E: acc += (uint32_t)sprintf(out, "%e", v); break;
    }
  }
  uint64_t end = bench_cycles();
  sink = acc;
  return end - start;
}

static void check(void) {
  /* (%.17g is left out: past a double's precision this library prints
     zeros where the system's prints the binary value's exact digits.) */
  sprintf(out, "%d|%s|%g|%f|%e", -42, "ok", 0.5, 2.5, 1e10);
  if (strcmp(out, "-42|ok|0.5|2.500000|1.000000e+10") != 0)
    bench_fail(out);
}

int main(int argc, char **argv) {
  uint32_t calls = bench_arg(argc, argv, 1, 200000u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best[NFORMATS];
  make_values();
  check();
  for (int f = 0; f < NFORMATS; ++f) best[f] = ~(uint64_t)0;
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep)
    for (int f = 0; f < NFORMATS; ++f) {
      run(f, calls / 16 + 1);
      uint64_t t = run(f, calls);
      if (t < best[f]) best[f] = t;
    }
  for (int f = 0; f < NFORMATS; ++f) bench_result(names[f], best[f], calls);
  bench_end();
  return 0;
}
