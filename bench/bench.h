/*
 * bench.h - the small harness shared by xrunlib's benchmarks.
 *
 * Every benchmark is one C file built twice from the same source: against
 * xrunlib with xrun-cc (which defines __XRUNLIB__) and against the system's
 * C library with `gcc -m32 -O2 -pthread`. The harness hides the few places
 * where the two differ: output, threads, a lock and the wall clock.
 *
 *   bench_cycles()            time-stamp counter, serialised
 *   bench_arg(argc, argv, i, default)   a numeric argument
 *   bench_begin/bench_more/bench_end    the repetition loop
 *   bench_result(name, ticks, ops)      prints "name ticks-per-op"
 *   bench_describe(name, text)          prints "describe name text", the
 *                             words run.sh shows for that result
 *   bench_thread_start/join   threads
 *   bench_lock_init/bench_lock/bench_unlock   an uncontended-path lock
 *   bench_fail(msg)           reports a wrong result and exits with 1
 *
 * A benchmark program takes [iterations] [repetitions]; it prints one
 * "name value" line per result (value: time-stamp ticks per operation, best
 * of the repetitions) and, last, "tsc_mhz value", the counter's rate
 * against the wall clock over the whole run, so that ticks can be turned
 * into time. Repetitions stop early once the run has taken BENCH_BUDGET_MS,
 * so that a slow build still finishes in reasonable time (at least one
 * repetition always runs).
 */
#ifndef BENCH_H
#define BENCH_H

#include <stdint.h>
#include <stddef.h>

#ifdef __XRUNLIB__
#include <errno.h>
#include <process.h>
#include <stdlib.h>
#include <xrun.h>
#include <xrun_host.h>
#else
#include <errno.h>
#include <pthread.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#endif

#define BENCH_UNUSED __attribute__((unused))

/* ---- time ------------------------------------------------------------ */

/* The counter read is fenced on both sides so that the timed work neither
   starts before nor leaks past it. */
static inline uint64_t bench_cycles(void) {
  uint32_t lo, hi;
  __asm__ volatile("lfence\n\trdtsc\n\tlfence" : "=a"(lo), "=d"(hi) : : "memory");
  return ((uint64_t)hi << 32) | lo;
}

/* Wall clock in milliseconds (only used to calibrate the counter). */
static BENCH_UNUSED uint64_t bench_wall_ms(void) {
#ifdef __XRUNLIB__
  unsigned long ms = 0;
  HostQuerySysInfo(HOST_QSV_MS_COUNT, HOST_QSV_MS_COUNT, &ms, sizeof ms);
  return ms;
#else
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
#endif
}

/* ---- output ---------------------------------------------------------- */

static BENCH_UNUSED void bench_write(int fd, const char *s, size_t n) {
#ifdef __XRUNLIB__
  unsigned long done = 0;
  HostWrite((unsigned long)fd, s, n, &done);
#else
  while (n > 0) {
    ssize_t r = write(fd, s, n);
    if (r <= 0) return;
    s += r;
    n -= (size_t)r;
  }
#endif
}

static BENCH_UNUSED size_t bench_strlen(const char *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

/* Appends v / 1000 with three decimals to buf at *pos. */
static BENCH_UNUSED void bench_put_milli(char *buf, size_t *pos, uint64_t v) {
  char tmp[32];
  int n = 0;
  uint64_t whole = v / 1000u;
  unsigned frac = (unsigned)(v % 1000u);
  do {
    tmp[n++] = (char)('0' + whole % 10u);
    whole /= 10u;
  } while (whole);
  while (n) buf[(*pos)++] = tmp[--n];
  buf[(*pos)++] = '.';
  buf[(*pos)++] = (char)('0' + frac / 100u);
  buf[(*pos)++] = (char)('0' + frac / 10u % 10u);
  buf[(*pos)++] = (char)('0' + frac % 10u);
}

/* Prints "name value" where value is given in thousandths. */
static BENCH_UNUSED void bench_line(const char *name, uint64_t milli) {
  char buf[128];
  size_t pos = 0, n = bench_strlen(name);
  if (n > 64) n = 64;
  for (size_t i = 0; i < n; ++i) buf[pos++] = name[i];
  buf[pos++] = ' ';
  bench_put_milli(buf, &pos, milli);
  buf[pos++] = '\n';
  bench_write(1, buf, pos);
}

/* Removes a file the benchmark made, whatever its attributes. */
static BENCH_UNUSED void bench_remove(const char *path) {
#ifdef __XRUNLIB__
  HostForceDelete(path);
#else
  unlink(path);
#endif
}

static BENCH_UNUSED void bench_fail(const char *msg) {
  bench_write(2, "bench: FAILED: ", 15);
  bench_write(2, msg, bench_strlen(msg));
  bench_write(2, "\n", 1);
  exit(1);
}

/* ---- arguments and results ------------------------------------------- */

static BENCH_UNUSED uint32_t bench_arg(int argc, char **argv, int i, uint32_t dflt) {
  if (i >= argc) return dflt;
  uint32_t v = 0;
  for (const char *p = argv[i]; *p; ++p) {
    if (*p < '0' || *p > '9') bench_fail("arguments are [iterations] [repetitions]");
    v = v * 10u + (uint32_t)(*p - '0');
  }
  return v ? v : dflt;
}

static uint64_t bench_start_ticks, bench_start_ms;

/* Marks the start of the run for the counter's calibration. */
static BENCH_UNUSED void bench_begin(void) {
  bench_start_ms = bench_wall_ms();
  bench_start_ticks = bench_cycles();
}

#define BENCH_BUDGET_MS 3000u

/* Whether to run repetition number rep (from 0) of at most reps. */
static BENCH_UNUSED int bench_more(uint32_t rep, uint32_t reps) {
  if (rep >= reps) return 0;
  return rep == 0 || bench_wall_ms() - bench_start_ms < BENCH_BUDGET_MS;
}

/* Prints one result: ticks per operation. */
static BENCH_UNUSED void bench_result(const char *name, uint64_t ticks, uint64_t ops) {
  bench_line(name, ops ? ticks * 1000u / ops : 0);
}

/* Names what a result measures, for run.sh's table. */
static BENCH_UNUSED void bench_describe(const char *name, const char *text) {
  char buf[160];
  size_t pos = 0, n = bench_strlen(name), t = bench_strlen(text);
  if (n > 64) n = 64;
  if (t > 80) t = 80;
  for (size_t i = 0; i < 9; ++i) buf[pos++] = "describe "[i];
  for (size_t i = 0; i < n; ++i) buf[pos++] = name[i];
  buf[pos++] = ' ';
  for (size_t i = 0; i < t; ++i) buf[pos++] = text[i];
  buf[pos++] = '\n';
  bench_write(1, buf, pos);
}

/* Prints the counter's rate over the run; call last. */
static BENCH_UNUSED void bench_end(void) {
  uint64_t ticks = bench_cycles() - bench_start_ticks;
  uint64_t ms = bench_wall_ms() - bench_start_ms;
  /* ticks per ms / 1000 = MHz; printed in thousandths of a MHz. */
  bench_line("tsc_mhz", ms ? ticks / ms : 0);
}

/* ---- threads --------------------------------------------------------- */

typedef struct bench_thread {
  void (*fn)(void *);
  void *arg;
#ifdef __XRUNLIB__
  HEVENT done; /* posted when fn has returned: there is no join */
#else
  pthread_t id;
#endif
} bench_thread;

#ifdef __XRUNLIB__
static void bench_thread_entry(void *p) {
  bench_thread *t = (bench_thread *)p;
  t->fn(t->arg);
  HostPostEvent(t->done);
}
#else
static void *bench_thread_entry(void *p) {
  bench_thread *t = (bench_thread *)p;
  t->fn(t->arg);
  return NULL;
}
#endif

static BENCH_UNUSED void bench_thread_start(bench_thread *t, void (*fn)(void *), void *arg) {
  t->fn = fn;
  t->arg = arg;
#ifdef __XRUNLIB__
  if (HostCreateEvent(NULL, &t->done, 0, 0) != 0) bench_fail("HostCreateEvent");
  if (_beginthread(bench_thread_entry, NULL, 256u * 1024u, t) == -1) bench_fail("_beginthread");
#else
  if (pthread_create(&t->id, NULL, bench_thread_entry, t) != 0) bench_fail("pthread_create");
#endif
}

static BENCH_UNUSED void bench_thread_join(bench_thread *t) {
#ifdef __XRUNLIB__
  if (HostWaitEvent(t->done, HOST_WAIT_FOREVER) != 0) bench_fail("HostWaitEvent");
  HostCloseEvent(t->done);
#else
  pthread_join(t->id, NULL);
#endif
}

/* ---- lock ------------------------------------------------------------ */

#ifdef __XRUNLIB__
typedef _lock_record bench_lock_t;

static BENCH_UNUSED void bench_lock_init(bench_lock_t *l) {
  HEVENT ev = 0;
  if (HostCreateEvent(NULL, &ev, 0, 0) != 0) bench_fail("HostCreateEvent");
  l->count = -1;
  l->handoff = 0;
  l->event = ev;
}
static inline void bench_lock(bench_lock_t *l) {
  if (_RequestSem(l, -1) != 0) bench_fail("_RequestSem");
}
static inline void bench_unlock(bench_lock_t *l) {
  if (_ReleaseSem(l) != 0) bench_fail("_ReleaseSem");
}
#else
typedef pthread_mutex_t bench_lock_t;

static BENCH_UNUSED void bench_lock_init(bench_lock_t *l) {
  if (pthread_mutex_init(l, NULL) != 0) bench_fail("pthread_mutex_init");
}
static inline void bench_lock(bench_lock_t *l) {
  if (pthread_mutex_lock(l) != 0) bench_fail("pthread_mutex_lock");
}
static inline void bench_unlock(bench_lock_t *l) {
  if (pthread_mutex_unlock(l) != 0) bench_fail("pthread_mutex_unlock");
}
#endif

/* ---- small helpers --------------------------------------------------- */

/* Deterministic generator (xorshift32); the state must not be 0. */
static inline uint32_t bench_rand(uint32_t *s) {
  uint32_t x = *s;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return *s = x;
}

#endif
