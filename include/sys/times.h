/* sys/times.h - the CPU time a process and its children have used. */
#ifndef _SYS_TIMES_H
#define _SYS_TIMES_H

#include <_xrun_defs.h>

#ifndef __XRUN_CLOCK_T
#define __XRUN_CLOCK_T
typedef long clock_t;
#endif

/* Milliseconds (CLK_TCK, as clock() counts: 1000 a second). */
struct tms {
  clock_t tms_utime;   /* CPU time in the program's own code, every thread */
  clock_t tms_stime;   /* CPU time the system spent on its behalf */
  clock_t tms_cutime;  /* the same two for the child programs it has waited */
  clock_t tms_cstime;  /*   for (spawn with P_WAIT, system, cwait) */
};

__XRUN_BEGIN_DECLS

/* Fills *buf (unless it is null) and returns the milliseconds since the
   library started (the same count as clock()); (clock_t)-1 with errno set
   when the host cannot tell the CPU times. */
clock_t times(struct tms *buf);

__XRUN_END_DECLS

#endif
