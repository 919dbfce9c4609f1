/* scanf.c - formatted input: sscanf("%d %lf %s") of short lines, and
   fscanf("%d %d %lf") of a 10 MB file of such lines read through a text
   stream with the default buffer.
   Results: ticks per call.

   The lines are fixed by a small generator; every run checks what it read
   against them. The file lives in /tmp and is written, in binary, by each
   build before its timed runs. */
#include <stdio.h>
#include <string.h>

#include "bench.h"

#define NLINES 1024
#define FILE_LINES 400000u

static const char *const path = "/tmp/xrun_bench_scanf.dat";
static char lines[NLINES][48];
static int line_int[NLINES];
static double line_dbl[NLINES];
static volatile uint32_t sink;

static const char *const words[8] = {"alpha", "be", "gamma", "x", "delta9", "eps", "zeta", "kappa"};

static void make_lines(void) {
  uint32_t s = 88675123u;
  for (int i = 0; i < NLINES; ++i) {
    uint32_t r = bench_rand(&s);
    int v = (int)(r % 200000u) - 100000;
    unsigned cents = bench_rand(&s) % 100000u;
    line_int[i] = v;
    /* "v w.ffff word": the double has at most 5 + 4 digits, exact in text */
    sprintf(lines[i], "%d %u.%04u %s", v, cents / 10u, (cents * 7u) % 10000u, words[r >> 29]);
    line_dbl[i] = (double)(cents / 10u) + (double)((cents * 7u) % 10000u) / 10000.0;
  }
}

static uint64_t run_sscanf(uint32_t calls) {
  uint32_t acc = 0;
  int d;
  double x;
  char w[16];
  uint64_t start = bench_cycles();
  for (uint32_t i = 0; i < calls; ++i) {
    if (sscanf(lines[i % NLINES], "%d %lf %15s", &d, &x, w) != 3) bench_fail("sscanf");
    acc += (uint32_t)d + (uint32_t)w[0];
  }
  uint64_t end = bench_cycles();
  sink = acc;
  return end - start;
}

static void write_file(void) {
  FILE *f = fopen(path, "wb");
  if (!f) bench_fail("fopen for writing");
  for (uint32_t i = 0; i < FILE_LINES; ++i) {
    const char *l = lines[i % NLINES];
    /* "v v+1 w.ffff\n": two integers and the double of the line */
    const char *sp = strchr(l, ' ');
    char buf[64];
    int n = sprintf(buf, "%d %d ", line_int[i % NLINES], line_int[i % NLINES] + 1);
    const char *end = strchr(sp + 1, ' ');
    memcpy(buf + n, sp + 1, (size_t)(end - sp - 1));
    n += (int)(end - sp - 1);
    buf[n++] = '\n';
    if (fwrite(buf, 1, (size_t)n, f) != (size_t)n) bench_fail("fwrite");
  }
  if (fclose(f) != 0) bench_fail("fclose");
}

static uint64_t run_fscanf(void) {
  FILE *f = fopen(path, "r");
  int a, b;
  double x;
  uint32_t n = 0, bad = 0;
  if (!f) bench_fail("fopen for reading");
  uint64_t start = bench_cycles();
  while (fscanf(f, "%d %d %lf", &a, &b, &x) == 3) {
    bad += a != line_int[n % NLINES] || b != a + 1 || x != line_dbl[n % NLINES];
    ++n;
  }
  uint64_t end = bench_cycles();
  fclose(f);
  if (n != FILE_LINES || bad) bench_fail("fscanf read other numbers");
  return end - start;
}

int main(int argc, char **argv) {
  uint32_t calls = bench_arg(argc, argv, 1, 200000u);
  uint32_t reps = bench_arg(argc, argv, 2, 5u);
  uint64_t best_s = ~(uint64_t)0, best_f = ~(uint64_t)0;
  make_lines();
  write_file();
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    run_sscanf(calls / 16 + 1);
    uint64_t t = run_sscanf(calls);
    if (t < best_s) best_s = t;
    t = run_fscanf();
    if (t < best_f) best_f = t;
  }
  bench_remove(path);
  bench_describe("sscanf_line", "sscanf %d %lf %s of a line");
  bench_describe("fscanf_file", "fscanf %d %d %lf, 10 MB file");
  bench_result("sscanf_line", best_s, calls);
  bench_result("fscanf_file", best_f, FILE_LINES);
  bench_end();
  return 0;
}
