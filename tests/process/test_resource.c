/* test_resource.c - getrlimit, setrlimit and getrusage: the handle limit
   read, lowered and raised back (the handle layer itself raises it when an
   open meets it); the CPU times of the process
   and of a waited-for child. Case "spin" (run as the child) spends CPU
   time. */
#include <errno.h>
#include <process.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <xrun_host.h>

#include "xtest.h"

static volatile unsigned long g_sink;

static long long micros(const struct timeval *t) { return (long long)t->tv_sec * 1000000 + t->tv_usec; }

static void spin(long long us) {
  struct rusage a, b;
  XT_REQUIRE(getrusage(RUSAGE_SELF, &a) == 0);
  clock_t start = clock();
  do {
    for (int i = 0; i < 100000; ++i) g_sink += (unsigned long)i * 3u;
    XT_REQUIRE(getrusage(RUSAGE_SELF, &b) == 0);
  } while (micros(&b.ru_utime) + micros(&b.ru_stime) - micros(&a.ru_utime) - micros(&a.ru_stime) < us &&
           clock() - start < 5000);
}

XT_TEST(spin) { spin(100000); }

XT_TEST(handle_limit_lowered_and_raised_back) {
  struct rlimit l, low, now;
  XT_REQUIRE(getrlimit(RLIMIT_NOFILE, &l) == 0);
  XT_CHECK(l.rlim_cur > 16 && l.rlim_cur <= l.rlim_max && l.rlim_max <= 65536);
  low.rlim_cur = 16;
  low.rlim_max = l.rlim_max;
  XT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  XT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
  XT_EQ(now.rlim_cur, 16);
  XT_EQ(setrlimit(RLIMIT_NOFILE, &l), 0);
  XT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
  XT_EQ(now.rlim_cur, l.rlim_cur);
}

XT_TEST(limit_errors) {
  struct rlimit l, bad;
  XT_REQUIRE(getrlimit(RLIMIT_NOFILE, &l) == 0);
  static const int others[] = {RLIMIT_CPU, RLIMIT_CORE, RLIMIT_STACK, RLIMIT_AS, -1, 99};
  for (unsigned i = 0; i < sizeof others / sizeof others[0]; ++i) {
    errno = 0;
    XT_EQ(getrlimit(others[i], &bad), -1);
    XT_EQ(errno, EINVAL);
    errno = 0;
    XT_EQ(setrlimit(others[i], &l), -1);
    XT_EQ(errno, EINVAL);
  }
  bad = l;
  bad.rlim_cur = bad.rlim_max + 1; /* above its own ceiling */
  errno = 0;
  XT_EQ(setrlimit(RLIMIT_NOFILE, &bad), -1);
  XT_EQ(errno, EINVAL);
  bad.rlim_cur = 16;
  bad.rlim_max = l.rlim_max - 1; /* a new ceiling */
  errno = 0;
  XT_EQ(setrlimit(RLIMIT_NOFILE, &bad), -1);
  XT_EQ(errno, EPERM);
  errno = 0;
  XT_EQ(getrlimit(RLIMIT_NOFILE, NULL), -1);
  XT_EQ(errno, EINVAL);
  errno = 0;
  XT_EQ(getrusage(7, &(struct rusage){{0, 0}, {0, 0}, 0}), -1);
  XT_EQ(errno, EINVAL);
}

XT_TEST(cpu_times_of_the_process_and_its_children) {
  struct rusage a, b, c;
  XT_REQUIRE(getrusage(RUSAGE_SELF, &a) == 0);
  XT_CHECK(a.ru_utime.tv_usec >= 0 && a.ru_utime.tv_usec < 1000000);
  spin(100000);
  XT_REQUIRE(getrusage(RUSAGE_SELF, &b) == 0);
  XT_CHECK(micros(&b.ru_utime) + micros(&b.ru_stime) - micros(&a.ru_utime) - micros(&a.ru_stime) >=
           100000);
  XT_REQUIRE(getrusage(RUSAGE_CHILDREN, &c) == 0);
  XT_EQ(micros(&c.ru_utime) + micros(&c.ru_stime), 0); /* no child waited for yet */
  HostThreadInfo *tib;
  HostProcessInfo *pib;
  XT_REQUIRE(HostGetInfoBlocks(&tib, &pib) == 0);
  XT_EQ(_spawnl(P_WAIT, pib->argv[0], pib->argv[0], "spin", NULL), 0);
  XT_REQUIRE(getrusage(RUSAGE_CHILDREN, &c) == 0);
  XT_CHECK(micros(&c.ru_utime) + micros(&c.ru_stime) >= 90000);
}

XT_MAIN
