/* sys/time.h - the time of day to the microsecond. */
#ifndef _SYS_TIME_H
#define _SYS_TIME_H

#include <_xrun_defs.h>
#include <time.h>

typedef long suseconds_t;

/* Seconds and microseconds (0 to 999,999). */
struct timeval {
  time_t tv_sec;
  suseconds_t tv_usec;
};

/* The zone gettimeofday reports: the standard offset of the zone in force
   in minutes west of universal time, and 1 when that zone has daylight
   saving (0 when it keeps standard time all year). */
struct timezone {
  int tz_minuteswest;
  int tz_dsttime;
};

/* Spans of timeval records. */
#define timerisset(t) ((t)->tv_sec || (t)->tv_usec)
#define timerclear(t) ((t)->tv_sec = (t)->tv_usec = 0)
#define timercmp(a, b, CMP)                                             \
  ((a)->tv_sec == (b)->tv_sec ? (a)->tv_usec CMP (b)->tv_usec           \
                              : (a)->tv_sec CMP (b)->tv_sec)
#define timeradd(a, b, r)                                               \
  do {                                                                  \
    (r)->tv_sec = (a)->tv_sec + (b)->tv_sec;                            \
    (r)->tv_usec = (a)->tv_usec + (b)->tv_usec;                         \
    if ((r)->tv_usec >= 1000000) { ++(r)->tv_sec; (r)->tv_usec -= 1000000; } \
  } while (0)
#define timersub(a, b, r)                                               \
  do {                                                                  \
    (r)->tv_sec = (a)->tv_sec - (b)->tv_sec;                            \
    (r)->tv_usec = (a)->tv_usec - (b)->tv_usec;                         \
    if ((r)->tv_usec < 0) { --(r)->tv_sec; (r)->tv_usec += 1000000; }   \
  } while (0)

__XRUN_BEGIN_DECLS

/* Universal time since 1970 into *tv (unless null) and the zone in force
   into *tz (a struct timezone, unless null): 0, or -1 with errno EOVERFLOW
   past January 2038. */
int gettimeofday(struct timeval *__restrict tv, void *__restrict tz);

__XRUN_END_DECLS

#endif
