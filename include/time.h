/* time.h - calendar time, broken-down time, time zones and their text.

   time_t counts seconds since 1 January 1970 00:00:00 universal time
   (signed 32-bit: the last second is in January 2038). The zone in force
   is the current locale's LC_TOD zone, or the zone of the TZ variable once
   _tzset (or tzset) has read it; TZ is read only then. */
#ifndef _TIME_H
#define _TIME_H

#include <_xrun_defs.h>

#ifndef __XRUN_TIME_T
#define __XRUN_TIME_T
typedef long time_t;
#endif
#ifndef __XRUN_CLOCK_T
#define __XRUN_CLOCK_T
typedef long clock_t;
#endif

/* clock() counts milliseconds since the library started. */
#define CLOCKS_PER_SEC 1000
#define CLK_TCK CLOCKS_PER_SEC

/* A time to the nanosecond (clock_gettime, nanosleep, timespec_get). */
#ifndef __XRUN_TIMESPEC
#define __XRUN_TIMESPEC
struct timespec {
  time_t tv_sec;
  long tv_nsec;  /* 0 to 999,999,999 */
};
#endif

/* The clocks of clock_gettime: universal time since 1970, and a clock that
   never goes back (from an unspecified start; for measuring spans). */
typedef int clockid_t;
#define CLOCK_REALTIME  0
#define CLOCK_MONOTONIC 1
/* The base of timespec_get: universal time since 1970. */
#define TIME_UTC 1

/* Broken-down time. tm_isdst holds a daylight-saving state: -1 the zone
   has none, 0 standard time, 1 the start day's skipped interval (shown as
   daylight time), 2 daylight time, 3 (mktime) the end day's repeated
   interval; mktime also takes 4, a wall-clock time read from the host. */
struct tm {
  int tm_sec;   /* 0 to 61 */
  int tm_min;   /* 0 to 59 */
  int tm_hour;  /* 0 to 23 */
  int tm_mday;  /* 1 to 31 */
  int tm_mon;   /* 0 to 11 */
  int tm_year;  /* years since 1900 */
  int tm_wday;  /* 0 = Sunday */
  int tm_yday;  /* 0 = 1 January */
  int tm_isdst;
};

/* The time names and formats of the current LC_TIME locale (localdtconv);
   the record belongs to the locale and must not be changed. */
struct dtconv {
  char *abbrev_month_names[12];
  char *month_names[12];
  char *abbrev_day_names[7];
  char *day_names[7];
  char *date_time_format;
  char *date_format;
  char *time_format;
  char *am_string;
  char *pm_string;
  char *time_12_format;
};

__XRUN_BEGIN_DECLS

/* The current universal time; stored through t too when it is not null. */
time_t time(time_t *t);
/* Milliseconds since the library started. */
clock_t clock(void);
double difftime(time_t end, time_t start);

/* Conversions. gmtime and localtime return the calling thread's record
   (shared by both), asctime and ctime its 26-byte text; null for a null
   pointer, for (time_t)-1 and for times before 1970 in the zone's standard
   time. mktime normalises *t in place and returns its calendar time, or -1
   (years outside 1970 to 2037). */
struct tm *gmtime(const time_t *t);
struct tm *localtime(const time_t *t);
/* The same into the caller's record *out, which they return; null (and
   *out unchanged) where gmtime and localtime give null, or for a null
   out. */
struct tm *gmtime_r(const time_t *__restrict t, struct tm *__restrict out);
struct tm *localtime_r(const time_t *__restrict t, struct tm *__restrict out);
time_t mktime(struct tm *t);
/* The inverse of gmtime: *t (universal time) normalised in place as mktime
   does it, tm_isdst set to 0; -1 before 1970 and after the last second of
   time_t (19 January 2038 03:14:07). */
time_t timegm(struct tm *t);
char *asctime(const struct tm *t);
char *ctime(const time_t *t);
/* asctime and ctime into the caller's buffer of at least 26 bytes, which
   they return; null where asctime and ctime give null or for a null
   buffer. */
char *asctime_r(const struct tm *__restrict t, char *__restrict buf);
char *ctime_r(const time_t *t, char *buf);

/* The clock's reading / its resolution: 0, or -1 with errno EINVAL for
   another clock, EFAULT for a null record (clock_getres takes null), and
   EOVERFLOW when the seconds no longer fit in time_t. */
int clock_gettime(clockid_t clock, struct timespec *ts);
int clock_getres(clockid_t clock, struct timespec *ts);
/* C11: universal time into *ts; returns base (TIME_UTC), or 0 for another
   base or a failure. */
int timespec_get(struct timespec *ts, int base);
/* Sleeps for *req: 0; -1 with EINTR when a signal ended it early (the time
   left in *rem when it is not null), EINVAL for a negative time or
   nanoseconds outside 0 to 999,999,999, EFAULT for a null req. */
int nanosleep(const struct timespec *req, struct timespec *rem);

/* Today's date as "mm/dd/yy" and the time as "hh:mm:ss" (9 bytes each). */
char *_strdate(char *buffer);
char *_strtime(char *buffer);

/* Reads TZ ("EST5EDT", "CET-1CEST,3,-1,0,7200,10,-1,0,10800,3600" ...)
   into the library's zone and makes it the zone in force. */
void _tzset(void);
void tzset(void);
/* The zone in force: seconds west of universal time, 1 when it has
   daylight saving, and its standard and daylight names. timezone,
   daylight and tzname are the same objects. */
extern long _timezone;
extern int _daylight;
extern char *_tzname[2];
extern long timezone;
extern int daylight;
extern char *tzname[2];

/* Locale-dependent text (LC_TIME). strftime returns the bytes stored
   before the terminating zero, 0 when the text did not fit; strptime the
   first character it did not read, or null. */
size_t strftime(char *__restrict s, size_t size, const char *__restrict format,
                const struct tm *__restrict t);
char *strptime(const char *__restrict text, const char *__restrict format,
               struct tm *__restrict t);
struct dtconv *localdtconv(void);

__XRUN_END_DECLS

#endif
