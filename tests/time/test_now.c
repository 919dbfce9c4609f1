/* test_now.c - the clock: time and _ftime give the true universal seconds
   whatever zone is in force (the host's wall clock is local time of that
   zone), also while the clock shows an hour a second time; _strdate,
   _strtime, clock and times. */
#include <locale.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/timeb.h>
#include <sys/times.h>
#include <time.h>
#include <xrun_host.h>

#include "module_hooks.h"
#include "time_util.h"
#include "xtest.h"

/* Universal seconds straight from the Linux clock, through the host. */
static long linux_now(void) {
  unsigned long v = 0;
  HostQuerySysInfo(HOST_QSV_TIME_LOW, HOST_QSV_TIME_LOW, &v, sizeof v);
  return (long)v;
}

static long diff(long a, long b) { return a > b ? a - b : b - a; }

static const char *const kZones[] = {
    "EST5EDT",
    "GMT",
    "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600",
    "AES-10AED,10,1,0,7200,4,1,0,10800,3600", /* southern: daylight in January */
    "NZS-12NZD,9,-1,0,7200,4,1,0,10800,3600",
    "XXX-14",
    "YYY12",
    "HHH3:30",
    "DDD0DDT,1,0,1,0,12,0,31,86400,3600", /* daylight all year */
    "BIG0BIG,1,0,1,0,12,0,31,86400,86400", /* a day's shift */
};

XT_TEST(time_is_universal_in_every_zone) {
  unsigned i;
  for (i = 0; i < sizeof kZones / sizeof kZones[0]; ++i) {
    time_t t, stored = 0;
    long before, after;
    set_tz(kZones[i]);
    before = linux_now();
    t = time(&stored);
    after = linux_now();
    XT_EQ(t, stored);
    if (t < before || t > after) {
      XT_CHECK(!"time() outside the Linux clock's seconds");
      xt_put("  TZ=");
      xt_put(kZones[i]);
      xt_put(" time ");
      xt_put_i(t);
      xt_put(" linux ");
      xt_put_i(before);
      xt_put("\n");
    }
  }
  /* and under a locale's zone */
  XT_REQUIRE(setlocale(LC_TOD, "XTTIME") != NULL);
  XT_CHECK(diff(time(NULL), linux_now()) <= 1);
  setlocale(LC_TOD, "C");
  XT_CHECK(diff(time(NULL), linux_now()) <= 1);
}

/* The environment's TZ (set by the test's runner), read by _tzset, and
   the seconds the runner read from the system clock before starting. */
XT_TEST(time_under_the_environment_tz) {
  const char *tz = getenv("TZ");
  const char *then = getenv("XT_SYSTEM_NOW");
  long t;
  XT_REQUIRE(tz != NULL && then != NULL);
  _tzset();
  XT_CHECK(_tzname[0][0] == tz[0]);
  t = time(NULL);
  XT_CHECK(t >= atol(then) && t <= atol(then) + 30);
  XT_CHECK(diff(t, linux_now()) <= 1);
}

XT_TEST(ftime_agrees_with_time_and_localtime) {
  unsigned i;
  for (i = 0; i < sizeof kZones / sizeof kZones[0]; ++i) {
    struct timeb tb;
    struct tm *l;
    int want;
    set_tz(kZones[i]);
    _ftime(&tb);
    XT_CHECK(diff(tb.time, linux_now()) <= 1);
    XT_CHECK(tb.millitm < 1000 && tb.millitm % 10 == 0);
    XT_EQ(tb.timezone, _timezone / 60);
    l = localtime(&tb.time);
    XT_REQUIRE(l != NULL);
    want = l->tm_isdst == 1 ? 2 : l->tm_isdst; /* mktime reads state 1 as 2 */
    XT_EQ(tb.dstflag, want);
  }
  XT_EQ(ftime(NULL), 0);
  _ftime(NULL);
}

/* A zone whose standard time is about noon now (so no rule below comes
   near midnight): its TZ offset "h:m" (each signed), the standard time of
   day in seconds, and today's and tomorrow's month and day there. */
typedef struct {
  char offset[24];
  long s;
  int month, day, next_month, next_day;
} Noon;

static Noon noon_zone(void) {
  Noon z;
  long now = linux_now();
  long minutes = (now % 86400 - 43200) / 60;
  time_t local = (time_t)(now - minutes * 60), next = local + 86400;
  struct tm *t = gmtime(&local);
  sprintf(z.offset, "%ld:%ld", minutes / 60, minutes % 60);
  z.s = t->tm_hour * 3600L + t->tm_min * 60 + t->tm_sec;
  z.month = t->tm_mon + 1;
  z.day = t->tm_mday;
  t = gmtime(&next);
  z.next_month = t->tm_mon + 1;
  z.next_day = t->tm_mday;
  return z;
}

/* Daylight saving ends today, 10-minute shift. First pass: the clock
   shows daylight time in the interval it will show again; second pass:
   it shows that interval as standard time. time() is true in both. */
XT_TEST(time_while_the_clock_repeats_an_hour) {
  int pass;
  for (pass = 1; pass <= 2; ++pass) {
    Noon z = noon_zone();
    char tz[128];
    struct timeb tb;
    long end_time = z.s + (pass == 1 ? 900 : 300);
    sprintf(tz, "AAA%sBBB,%d,0,%d,0,%d,0,%d,%ld,600", z.offset, z.next_month, z.next_day,
            z.month, z.day, end_time);
    set_tz(tz);
    _ftime(&tb);
    XT_CHECK(diff(time(NULL), linux_now()) <= 1);
    XT_CHECK(diff(tb.time, linux_now()) <= 1);
    XT_EQ(tb.dstflag, pass == 1 ? 2 : 0);
  }
}

/* Daylight saving began 5 minutes ago, 10-minute shift: the start day's
   first interval. */
XT_TEST(time_in_the_first_daylight_interval) {
  Noon z = noon_zone();
  char tz[128];
  struct timeb tb;
  time_t now;
  struct tm *l;
  sprintf(tz, "AAA%sBBB,%d,0,%d,%ld,%d,0,%d,0,600", z.offset, z.month, z.day, z.s - 300,
          z.next_month, z.next_day);
  set_tz(tz);
  _ftime(&tb);
  XT_CHECK(diff(tb.time, linux_now()) <= 1);
  XT_EQ(tb.dstflag, 2);
  now = time(NULL);
  XT_CHECK(diff(now, linux_now()) <= 1);
  l = localtime(&now);
  XT_EQ(l->tm_isdst, 1);
}

/* _strdate and _strtime show localtime of time(); taken again if the
   second changed meanwhile. */
XT_TEST(strdate_and_strtime) {
  unsigned i;
  for (i = 0; i < sizeof kZones / sizeof kZones[0]; ++i) {
    int tries;
    set_tz(kZones[i]);
    for (tries = 0; tries < 3; ++tries) {
      char d[9], t[9], want_d[16], want_t[16];
      time_t before = time(NULL), after;
      strcpy(d, "xxxxxxxx");
      XT_CHECK(_strdate(d) == d);
      XT_CHECK(_strtime(t) == t);
      after = time(NULL);
      if (before != after) continue;
      strftime(want_d, sizeof want_d, "%m/%d/%y", localtime(&before));
      strftime(want_t, sizeof want_t, "%H:%M:%S", localtime(&before));
      XT_STREQ(d, want_d);
      XT_STREQ(t, want_t);
      XT_EQ(strlen(d), 8);
      break;
    }
  }
}

XT_TEST(clock_counts_milliseconds) {
  clock_t c0 = clock(), c1;
  XT_CHECK(c0 >= 0 && c0 < 10 * CLOCKS_PER_SEC); /* since this program started */
  HostSleep(60);
  c1 = clock();
  XT_CHECK(c1 - c0 >= 50);
  XT_CHECK(c1 - c0 < 5000);
  XT_EQ(CLOCKS_PER_SEC, 1000);
}

/* Spends about `ms` milliseconds of CPU time in the program's own code, as
   times() counts it; gives up after 20 times that of the wall clock. */
static volatile unsigned long spin_sink;
static void spin_cpu(clock_t ms) {
  struct tms t;
  times(&t);
  clock_t start = t.tms_utime + t.tms_stime, wall = clock();
  while (t.tms_utime + t.tms_stime - start < ms && clock() - wall < 20 * ms) {
    for (int i = 0; i < 100000; ++i) spin_sink += (unsigned long)i * 7u;
    times(&t);
  }
}

/* The child of times_counts_cpu_time: spends CPU time, then ends. */
XT_TEST(spin_as_child) { spin_cpu(120); }

XT_TEST(times_counts_cpu_time) {
  struct tms a, b, c;
  clock_t c0 = clock();
  clock_t r0 = times(&a);
  XT_CHECK(r0 >= c0 && r0 <= clock()); /* the same count as clock() */
  XT_CHECK(a.tms_utime >= 0 && a.tms_stime >= 0);
  XT_CHECK(a.tms_cutime == 0 && a.tms_cstime == 0); /* no child waited for yet */
  XT_CHECK(a.tms_utime + a.tms_stime <= r0 + 50);

  clock_t w0 = clock();
  spin_cpu(150);
  clock_t r1 = times(&b), w1 = clock();
  XT_CHECK(r1 - r0 >= 145); /* at least the CPU time, as counts in milliseconds round */
  clock_t used = b.tms_utime + b.tms_stime - (a.tms_utime + a.tms_stime);
  XT_CHECK(used >= 150);                /* the loop's time is there... */
  XT_CHECK(used <= w1 - w0 + 20);       /* ...and not more than went by */
  XT_CHECK(b.tms_utime - a.tms_utime >= 100); /* mostly the program's own code */
  XT_CHECK(times(NULL) >= r1);          /* a null record: the count alone */

  /* A child waited for: its CPU time goes to the children's figures. */
  HostThreadInfo *tib;
  HostProcessInfo *pib;
  XT_REQUIRE(HostGetInfoBlocks(&tib, &pib) == 0);
  XT_EQ(_spawnl(P_WAIT, pib->argv[0], pib->argv[0], "spin_as_child", NULL), 0);
  times(&c);
  XT_CHECK(c.tms_cutime + c.tms_cstime >= 100);
  XT_CHECK(c.tms_utime + c.tms_stime - (b.tms_utime + b.tms_stime) < 100); /* not ours */
}

XT_MAIN
