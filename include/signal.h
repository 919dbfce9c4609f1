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

/* The other names Unix programs pass to signal. None of them is a signal
   here: signal() with one of them gives SIG_ERR with errno EINVAL and
   raise() gives -1, as for any number outside 1 to 10. Where Linux sends
   its own signal, the library's takes its place: a Linux SIGQUIT (Ctrl-\)
   arrives as SIGBREAK, a bus error from a misaligned access as SIGSEGV. */
#define SIGHUP    11
#define SIGQUIT   12
#define SIGTRAP   13
#define SIGBUS    14
#define SIGKILL   15
#define SIGPIPE   16
#define SIGALRM   17
#define SIGCHLD   18
#define SIGCONT   19
#define SIGSTOP   20
#define SIGTSTP   21
#define SIGTTIN   22
#define SIGTTOU   23
#define SIGURG    24
#define SIGXCPU   25
#define SIGXFSZ   26
#define SIGVTALRM 27
#define SIGPROF   28
#define SIGWINCH  29
#define SIGIO     30
#define SIGSYS    31
#define SIGPOLL   SIGIO
#define SIGCLD    SIGCHLD
#define SIGIOT    SIGABRT

/* One more than the largest signal name. */
#define NSIG      32
#define _NSIG     NSIG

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

/* POSIX sigaction over the same table. Signals are never blocked, so
   sa_mask is kept by nobody; a handler stays after it runs unless
   SA_RESETHAND is given (signal's handlers are used once). SA_SIGINFO
   handlers are not supported (EINVAL). */
typedef unsigned long sigset_t;
struct sigaction {
  _sig_handler_t sa_handler;
  sigset_t sa_mask;
  int sa_flags;
};
#define SA_NOCLDSTOP 0x0001
#define SA_SIGINFO   0x0004  /* refused */
#define SA_ONSTACK   0x0008
#define SA_RESTART   0x0010
#define SA_NODEFER   0x0040
#define SA_RESETHAND 0x0080

__XRUN_BEGIN_DECLS

_sig_handler_t signal(int sig, _sig_handler_t handler);
int raise(int sig);
int sigaction(int sig, const struct sigaction *__restrict act, struct sigaction *__restrict old);
int sigemptyset(sigset_t *set);
int sigfillset(sigset_t *set);
int sigaddset(sigset_t *set, int sig);
int sigdelset(sigset_t *set, int sig);
int sigismember(const sigset_t *set, int sig);

__XRUN_END_DECLS

#endif
