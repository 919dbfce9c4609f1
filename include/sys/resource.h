/* sys/resource.h - the limits and the resource use of the process: the
   handle limit (RLIMIT_NOFILE) and CPU times. */
#ifndef _SYS_RESOURCE_H
#define _SYS_RESOURCE_H

#include <_xrun_defs.h>
#include <sys/time.h>

typedef unsigned long rlim_t;
#define RLIM_INFINITY (~(rlim_t)0)

struct rlimit {
  rlim_t rlim_cur; /* the limit in force */
  rlim_t rlim_max; /* the most the limit in force can be raised to */
};

/* The one limit kept: how many handles the process may have open (at most
   65536). getrlimit and setrlimit give EINVAL for the others. */
#define RLIMIT_CPU    0
#define RLIMIT_FSIZE  1
#define RLIMIT_DATA   2
#define RLIMIT_STACK  3
#define RLIMIT_CORE   4
#define RLIMIT_NOFILE 7
#define RLIMIT_AS     9

/* The process's own use, or its children's that it has waited for. Only
   the CPU times are kept; the other fields are 0. */
#define RUSAGE_SELF     0
#define RUSAGE_CHILDREN (-1)

struct rusage {
  struct timeval ru_utime; /* CPU time in the program's own code */
  struct timeval ru_stime; /* CPU time the system spent on its behalf */
  long ru_maxrss, ru_ixrss, ru_idrss, ru_isrss, ru_minflt, ru_majflt, ru_nswap;
  long ru_inblock, ru_oublock, ru_msgsnd, ru_msgrcv, ru_nsignals, ru_nvcsw, ru_nivcsw;
};

__XRUN_BEGIN_DECLS

int getrlimit(int resource, struct rlimit *limit);
/* Raises or lowers the limit in force up to rlim_max; a new rlim_max other
   than the present one gives EPERM. */
int setrlimit(int resource, const struct rlimit *limit);
int getrusage(int who, struct rusage *usage);

__XRUN_END_DECLS

#endif
