/* signal.h - signals. Handlers are per thread and are called with the
   signal number and a code (for SIGFPE, the cause). */
#ifndef _SIGNAL_H
#define _SIGNAL_H

#include <_xrun_defs.h>

typedef int sig_atomic_t;
typedef void (*_sig_handler_t)(int);

#define SIG_DFL ((_sig_handler_t)0)
#define SIG_IGN ((_sig_handler_t)1)
#define SIG_ERR ((_sig_handler_t)-1)

#define SIGILL    1
#define SIGSEGV   2
#define SIGFPE    3
#define SIGTERM   4
#define SIGABRT   5
#define SIGINT    6
#define SIGUSR1   7
#define SIGUSR2   8
#define SIGUSR3   9
#define SIGBREAK 10

/* Codes passed to a SIGFPE handler. */
#define _FPE_INVALID        129
#define _FPE_DENORMAL       130
#define _FPE_ZERODIVIDE     131
#define _FPE_OVERFLOW       132
#define _FPE_UNDERFLOW      133
#define _FPE_INEXACT        134
#define _FPE_STACKOVERFLOW  138
#define _FPE_STACKUNDERFLOW 139
#define _FPE_EXPLICITGEN    140
#define _FPE_INTDIV0        145
#define _FPE_INTOVERFLOW    146
#define _FPE_BOUNDS         147

__XRUN_BEGIN_DECLS

_sig_handler_t signal(int sig, _sig_handler_t handler);
int raise(int sig);

__XRUN_END_DECLS

#endif
