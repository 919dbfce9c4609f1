/* test_posix_time.c - the POSIX time names: the caller's-buffer forms of
   asctime and ctime, timegm, the clocks (clock_gettime, clock_getres,
   timespec_get, gettimeofday) and the sleeps (nanosleep, usleep, sleep). */
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include "time_util.h"
#include "xtest.h"

static const char *const kZones[] = {
    "",  /* the library's default zone (TZ unset) */
    "GMT", "PST8PDT", "JST-9", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600",
    "AES-10AED,10,1,0,7200,4,1,0,10800,3600",
};

static void use_zone(const char *tz) {
  if (*tz) {
    set_tz(tz);
  } else {
    _putenv("TZ=");
    _tzset();
  }
}

/* Times over the whole range of time_t from 1970 on, uneven steps so that
   every weekday, month, hour and the daylight-saving edges come up. */
static time_t sample(unsigned i) {
  if (i == 0) return 0;
  if (i == 1) return INT_MAX;
  return (time_t)((unsigned long long)i * 21474799u % (2147483647u - 86400u) + i * 3593u % 86400u);
}
enum { kSamples = 400 };

/* asctime_r and ctime_r give the text asctime and ctime give, in the
   caller's buffer of exactly 26 bytes (the byte after it cannot be
   touched), and leave the thread's buffer alone. */
XT_TEST(reentrant_text_agrees_with_asctime_and_ctime) {
  char *buf = at_page_end(26);
  XT_REQUIRE(buf != NULL);
  unsigned z, i;
  for (z = 0; z < sizeof kZones / sizeof kZones[0]; ++z) {
    use_zone(kZones[z]);
    for (i = 0; i < kSamples; ++i) {
      time_t t = sample(i);
      char want_c[26], want_a[26];
      char *c = ctime(&t);
      if (!c) {
        /* before 1970 in this zone's standard time */
        memset(buf, 'x', 26);
        XT_CHECK(ctime_r(&t, buf) == NULL);
        continue;
      }
      strcpy(want_c, c);
      struct tm *g = gmtime(&t);
      XT_REQUIRE(g != NULL);
      strcpy(want_a, asctime(g));
      struct tm mine = *g;
      char *thread_text = asctime(&mine);
      char keep[26];
      strcpy(keep, thread_text);
      memset(buf, 'x', 26);
      XT_CHECK(ctime_r(&t, buf) == buf);
      if (strcmp(buf, want_c) != 0) {
        printf("zone %s t %ld: ctime_r [%s] ctime [%s]\n", kZones[z], (long)t, buf, want_c);
        XT_CHECK(!"ctime_r text");
      }
      memset(buf, 'x', 26);
      XT_CHECK(asctime_r(&mine, buf) == buf);
      XT_STREQ(buf, want_a);
      XT_STREQ(thread_text, keep); /* the thread's buffer is not theirs */
    }
  }
  use_zone("");
  time_t t = 0, bad = -1;
  struct tm epoch = {0, 0, 0, 1, 0, 70, 4, 0, 0};
  XT_STREQ(asctime_r(&epoch, buf), "Thu Jan  1 00:00:00 1970\n");
  XT_CHECK(asctime_r(NULL, buf) == NULL);
  XT_CHECK(asctime_r(&epoch, NULL) == NULL);
  XT_CHECK(ctime_r(NULL, buf) == NULL);
  XT_CHECK(ctime_r(&t, NULL) == NULL);
  XT_CHECK(ctime_r(&bad, buf) == NULL);
  /* A zone west of universal time has no local time at the epoch. */
  XT_CHECK(ctime_r(&t, buf) == NULL);
}

/* timegm takes gmtime's record back to the same second, in every zone
   (the zone in force plays no part). */
XT_TEST(timegm_inverts_gmtime) {
  unsigned z, i;
  for (z = 0; z < sizeof kZones / sizeof kZones[0]; ++z) {
    use_zone(kZones[z]);
    for (i = 0; i < kSamples; ++i) {
      time_t t = sample(i);
      struct tm g;
      XT_REQUIRE(gmtime_r(&t, &g) != NULL);
      struct tm copy = g;
      copy.tm_wday = 9;
      copy.tm_yday = 999;
      copy.tm_isdst = 1;
      time_t back = timegm(&copy);
      if (back != t) {
        printf("zone %s: timegm(gmtime(%ld)) = %ld\n", kZones[z], (long)t, (long)back);
        XT_CHECK(!"timegm round trip");
      }
      XT_CHECK(memcmp(&copy, &g, sizeof g) == 0); /* every field rewritten, tm_isdst 0 */
    }
  }
  use_zone("");
}

/* timegm normalises out-of-range fields as mktime does, without a zone. */
XT_TEST(timegm_normalises_and_refuses) {
  static const struct {
    int year, mon, mday, hour, min, sec;
    long want;
    int want_year, want_mon, want_mday;
  } rows[] = {
      {70, 0, 1, 0, 0, 0, 0L, 70, 0, 1},
      {70, 12, 1, 0, 0, 0, 31536000L, 71, 0, 1},            /* month 12: next January */
      {71, -1, 1, 0, 0, 0, 28857600L, 70, 11, 1},           /* month -1: December before */
      {100, 1, 30, 0, 0, 0, 951868800L, 100, 2, 1},         /* 30 Feb 2000: 1 March */
      {101, 1, 29, 0, 0, 0, 983404800L, 101, 2, 1},         /* 29 Feb 2001: 1 March */
      {100, 0, 0, 0, 0, 0, 946598400L, 99, 11, 31},         /* day 0: the last of before */
      {70, 0, 1, 25, 61, 61, 93721L, 70, 0, 2},             /* 25:61:61 carries over */
      {138, 0, 19, 3, 14, 7, 2147483647L, 138, 0, 19},      /* the last second */
  };
  unsigned i;
  use_zone("PST8PDT");
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    struct tm t = {rows[i].sec, rows[i].min, rows[i].hour, rows[i].mday, rows[i].mon,
                   rows[i].year, 0, 0, -1};
    long got = (long)timegm(&t);
    if (got != rows[i].want) printf("row %u: timegm %ld, want %ld\n", i, got, rows[i].want);
    XT_EQ(got, rows[i].want);
    XT_EQ(t.tm_year, rows[i].want_year);
    XT_EQ(t.tm_mon, rows[i].want_mon);
    XT_EQ(t.tm_mday, rows[i].want_mday);
    XT_EQ(t.tm_isdst, 0);
  }
  /* Times before 1970 or past time_t's last second, and a null record,
     are refused. */
  static const struct tm refused[] = {
      {59, 59, 23, 31, 11, 69, 0, 0, 0}, {8, 14, 3, 19, 0, 138, 0, 0, 0},
      {0, 0, 0, 1, 0, 139, 0, 0, 0}, {0, 0, 0, 1, 0, INT_MAX, 0, 0, 0},
  };
  for (i = 0; i < sizeof refused / sizeof refused[0]; ++i) {
    struct tm t = refused[i];
    XT_EQ((long)timegm(&t), -1L);
  }
  XT_EQ((long)timegm(NULL), -1L);
  use_zone("");
}

/* The real-time clock is the clock time() reads, in every zone: its
   seconds lie between two readings of time(). So are gettimeofday's and
   timespec_get's. */
XT_TEST(realtime_agrees_with_time) {
  unsigned z;
  for (z = 0; z < sizeof kZones / sizeof kZones[0]; ++z) {
    use_zone(kZones[z]);
    struct timespec ts = {0, -1}, tg = {0, -1};
    struct timeval tv = {0, -1};
    time_t before = time(NULL);
    XT_EQ(clock_gettime(CLOCK_REALTIME, &ts), 0);
    XT_EQ(gettimeofday(&tv, NULL), 0);
    XT_EQ(timespec_get(&tg, TIME_UTC), TIME_UTC);
    time_t after = time(NULL);
    XT_CHECK(before <= ts.tv_sec && ts.tv_sec <= after);
    XT_CHECK(ts.tv_nsec >= 0 && ts.tv_nsec <= 999999999L);
    XT_CHECK(ts.tv_sec <= tv.tv_sec && tv.tv_sec <= after);
    XT_CHECK(tv.tv_usec >= 0 && tv.tv_usec <= 999999L);
    XT_CHECK(tv.tv_sec <= tg.tv_sec && tg.tv_sec <= after);
    XT_CHECK(tg.tv_nsec >= 0 && tg.tv_nsec <= 999999999L);
  }
  use_zone("");
}

/* gettimeofday's zone record is the zone in force: its standard offset
   and whether it has daylight saving. */
XT_TEST(gettimeofday_reports_the_zone) {
  static const struct {
    const char *tz;
    int west, dst;
  } rows[] = {
      {"", 300, 1}, {"GMT", 0, 0}, {"PST8PDT", 480, 1}, {"JST-9", -540, 0},
      {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", -60, 1},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    use_zone(rows[i].tz);
    struct timezone tz = {12345, 12345};
    XT_EQ(gettimeofday(NULL, &tz), 0);
    XT_EQ(tz.tz_minuteswest, rows[i].west);
    XT_EQ(tz.tz_dsttime, rows[i].dst);
    XT_EQ((long)tz.tz_minuteswest * 60, _timezone);
  }
  use_zone("");
}

static long long ns_of(const struct timespec *t) {
  return (long long)t->tv_sec * 1000000000LL + t->tv_nsec;
}

/* The monotonic clock never goes back, and moves. */
XT_TEST(monotonic_never_goes_back) {
  struct timespec first, prev, now;
  XT_EQ(clock_gettime(CLOCK_MONOTONIC, &first), 0);
  prev = first;
  long i, back = 0;
  for (i = 0; i < 200000; ++i) {
    XT_REQUIRE(clock_gettime(CLOCK_MONOTONIC, &now) == 0);
    if (now.tv_nsec < 0 || now.tv_nsec > 999999999L) ++back;
    if (ns_of(&now) < ns_of(&prev)) ++back;
    prev = now;
  }
  XT_EQ(back, 0L);
  XT_CHECK(ns_of(&now) > ns_of(&first));
}

/* The resolutions are above zero and below a second; unknown clocks and
   missing records are refused with the POSIX errors. */
XT_TEST(clock_errors_and_resolution) {
  static const clockid_t clocks[] = {CLOCK_REALTIME, CLOCK_MONOTONIC};
  unsigned i;
  for (i = 0; i < 2; ++i) {
    struct timespec r = {-1, -1};
    XT_EQ(clock_getres(clocks[i], &r), 0);
    XT_EQ((long)r.tv_sec, 0L);
    XT_CHECK(r.tv_nsec > 0 && r.tv_nsec < 1000000000L);
    XT_EQ(clock_getres(clocks[i], NULL), 0);
    errno = 0;
    XT_EQ(clock_gettime(clocks[i], NULL), -1);
    XT_EQ(errno, EFAULT);
  }
  static const clockid_t bad[] = {-1, 2, 3, 7, 1000};
  for (i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    struct timespec ts = {77, 77};
    errno = 0;
    XT_EQ(clock_gettime(bad[i], &ts), -1);
    XT_EQ(errno, EINVAL);
    XT_EQ((long)ts.tv_sec, 77L);
    errno = 0;
    XT_EQ(clock_getres(bad[i], &ts), -1);
    XT_EQ(errno, EINVAL);
  }
  struct timespec ts;
  XT_EQ(timespec_get(&ts, 0), 0);
  XT_EQ(timespec_get(&ts, 2), 0);
  XT_EQ(timespec_get(NULL, TIME_UTC), 0);
}

/* Each sleep returns, and the monotonic clock has advanced at least as
   far as it was asked to sleep. */
XT_TEST(sleeps_end_after_their_time) {
  static const long spans_ns[] = {0, 1, 999999, 15000000, 1000000000L + 20000000L};
  unsigned i;
  for (i = 0; i < sizeof spans_ns / sizeof spans_ns[0]; ++i) {
    struct timespec req = {spans_ns[i] / 1000000000L, spans_ns[i] % 1000000000L};
    struct timespec rem = {55, 55}, a, b;
    clock_gettime(CLOCK_MONOTONIC, &a);
    XT_EQ(nanosleep(&req, &rem), 0);
    clock_gettime(CLOCK_MONOTONIC, &b);
    XT_CHECK(ns_of(&b) - ns_of(&a) >= spans_ns[i]);
    XT_EQ((long)rem.tv_sec, 55L); /* rem is only written when interrupted */
  }
  struct timespec a, b;
  clock_gettime(CLOCK_MONOTONIC, &a);
  XT_EQ(usleep(20000), 0);
  clock_gettime(CLOCK_MONOTONIC, &b);
  XT_CHECK(ns_of(&b) - ns_of(&a) >= 20000000LL);
  clock_gettime(CLOCK_MONOTONIC, &a);
  XT_EQ(sleep(1), 0u);
  clock_gettime(CLOCK_MONOTONIC, &b);
  XT_CHECK(ns_of(&b) - ns_of(&a) >= 1000000000LL);
  XT_EQ(sleep(0), 0u);
  XT_EQ(usleep(0), 0);
}

XT_TEST(nanosleep_refuses_bad_times) {
  static const struct timespec bad[] = {{0, -1}, {0, 1000000000L}, {-1, 0}, {1, LONG_MAX}};
  unsigned i;
  for (i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    struct timespec rem = {55, 55};
    errno = 0;
    XT_EQ(nanosleep(&bad[i], &rem), -1);
    XT_EQ(errno, EINVAL);
    XT_EQ((long)rem.tv_sec, 55L);
  }
  errno = 0;
  XT_EQ(nanosleep(NULL, NULL), -1);
  XT_EQ(errno, EFAULT);
}

XT_MAIN
