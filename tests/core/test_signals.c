/* test_signals.c - C signals and the library's exception handling: signal
   tables per thread, raise, hardware exceptions turned into signals,
   handlers that leave by longjmp, user exception handlers, reports, the
   deferral of console signals in library calls. The modes at the end are
   run by tests/expect.sh and tests/core/run_signals.sh. */
#include <errno.h>
#include <malloc.h>
#include <math.h>
#include <process.h>
#include <setjmp.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <xrun.h>
#include <xrun_host.h>

#include "xtest.h"

#define FAULT_SITE(name, setup, insn, ...)                                                  \
  extern char name##_at[], name##_after[];                                                 \
  __attribute__((noinline, noclone)) static void name(void) {                               \
    __asm__ volatile(setup "\n\t.globl " #name "_at\n" #name "_at:\n\t" insn                \
                           "\n\t.globl " #name "_after\n" #name "_after:\n\t" ::: __VA_ARGS__); \
  }

FAULT_SITE(write_null, "movl $0x10, %%eax", "movl $1, (%%eax)", "eax", "memory")
FAULT_SITE(divide_zero, "xorl %%ecx, %%ecx\n\tmovl $5, %%eax\n\txorl %%edx, %%edx", "divl %%ecx",
           "eax", "ecx", "edx")

static void say(const char *s) {
  unsigned long w;
  HostWrite(1, s, strlen(s), &w);
}

/* ---- signal and raise ------------------------------------------------- */

static volatile int g_calls, g_last_sig, g_last_code;
static void counting(int sig, int code) {
  ++g_calls;
  g_last_sig = sig;
  g_last_code = code;
}
#define H(f) ((_sig_handler_t)(void (*)(void))(f))

XT_TEST(signal_returns_the_previous_handler) {
  XT_EQ_PTR(signal(SIGUSR2, H(counting)), SIG_DFL);
  XT_EQ_PTR(signal(SIGUSR2, SIG_IGN), H(counting));
  XT_EQ_PTR(signal(SIGUSR2, SIG_DFL), SIG_IGN);
}

XT_TEST(signal_rejects_bad_numbers) {
  int bad[] = {0, 11, -1, 100};
  unsigned i;
  for (i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    errno = 0;
    XT_EQ_PTR(signal(bad[i], H(counting)), SIG_ERR);
    XT_EQ(errno, EINVAL);
  }
  errno = 5;
  XT_EQ(raise(0), -1);
  XT_EQ(raise(11), -1);
  XT_EQ(errno, 5); /* raise leaves errno alone */
}

/* The Unix names beyond the library's ten: distinct numbers below NSIG
   that signal and raise refuse as any number outside 1 to 10, leaving the
   library's own slots alone. */
XT_TEST(unix_signal_names_are_not_signals_here) {
  static const int own[] = {SIGILL, SIGSEGV, SIGFPE, SIGTERM, SIGABRT,
                            SIGINT, SIGUSR1, SIGUSR2, SIGUSR3, SIGBREAK};
  static const int unix_names[] = {SIGHUP,  SIGQUIT, SIGTRAP, SIGBUS,  SIGKILL,   SIGPIPE,
                                   SIGALRM, SIGCHLD, SIGCONT, SIGSTOP, SIGTSTP,   SIGTTIN,
                                   SIGTTOU, SIGURG,  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                   SIGWINCH, SIGIO,  SIGSYS};
  unsigned i, j, n = sizeof unix_names / sizeof unix_names[0];
  for (i = 0; i < 10; ++i) XT_EQ(own[i], (int)i + 1); /* the library's numbers stay */
  XT_EQ(SIGPOLL, SIGIO);
  XT_EQ(SIGCLD, SIGCHLD);
  XT_EQ(SIGIOT, SIGABRT);
  XT_EQ_PTR(signal(SIGUSR1, H(counting)), SIG_DFL);
  for (i = 0; i < n; ++i) {
    XT_CHECK(unix_names[i] > SIGBREAK && unix_names[i] < NSIG);
    for (j = 0; j < i; ++j) XT_CHECK(unix_names[i] != unix_names[j]);
    errno = 0;
    XT_EQ_PTR(signal(unix_names[i], SIG_IGN), SIG_ERR);
    XT_EQ(errno, EINVAL);
    errno = 0;
    XT_EQ_PTR(signal(unix_names[i], SIG_DFL), SIG_ERR);
    XT_EQ(errno, EINVAL);
    errno = 7;
    XT_EQ(raise(unix_names[i]), -1);
    XT_EQ(errno, 7);
  }
  g_calls = 0;
  XT_EQ(raise(SIGUSR1), 0);
  XT_EQ(g_calls, 1);
  XT_EQ(g_last_sig, SIGUSR1);
}

XT_TEST(a_handler_runs_once_with_its_code) {
  g_calls = 0;
  signal(SIGFPE, H(counting));
  XT_EQ(raise(SIGFPE), 0);
  XT_EQ(g_calls, 1);
  XT_EQ(g_last_sig, SIGFPE);
  XT_EQ(g_last_code, _FPE_EXPLICITGEN);
  /* The slot fell back to the default. */
  XT_EQ_PTR(signal(SIGFPE, SIG_DFL), SIG_DFL);
  signal(SIGUSR1, H(counting));
  XT_EQ(raise(SIGUSR1), 0);
  XT_EQ(g_last_code, 0);
  XT_EQ(g_calls, 2);
  /* Without a handler the user signals are ignored; so is SIG_IGN. */
  XT_EQ(raise(SIGUSR1), 0);
  XT_EQ(raise(SIGUSR3), 0);
  signal(SIGTERM, SIG_IGN);
  XT_EQ(raise(SIGTERM), 0);
  XT_EQ_PTR(signal(SIGTERM, SIG_DFL), SIG_IGN); /* ignoring is not used up */
  XT_EQ(g_calls, 2);
}

/* sigaction: a handler that stays unless SA_RESETHAND, the old action
   read back, signal's handlers used once again afterwards. */
XT_TEST(sigaction_handlers_stay_unless_reset_by_hand) {
  struct sigaction sa, old;
  g_calls = 0;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = H(counting);
  XT_CHECK(sigemptyset(&sa.sa_mask) == 0);
  XT_EQ(sigaction(SIGUSR2, &sa, &old), 0);
  XT_EQ_PTR(old.sa_handler, SIG_DFL);
  XT_EQ(raise(SIGUSR2), 0);
  XT_EQ(raise(SIGUSR2), 0);
  XT_EQ(g_calls, 2); /* it stayed */
  XT_EQ(sigaction(SIGUSR2, NULL, &old), 0);
  XT_EQ_PTR(old.sa_handler, H(counting));
  XT_EQ(old.sa_flags & SA_RESETHAND, 0);
  sa.sa_flags = SA_RESETHAND;
  XT_EQ(sigaction(SIGUSR2, &sa, NULL), 0);
  XT_EQ(raise(SIGUSR2), 0);
  XT_EQ(raise(SIGUSR2), 0); /* the default: ignored */
  XT_EQ(g_calls, 3);
  sa.sa_flags = 0;
  XT_EQ(sigaction(SIGUSR2, &sa, NULL), 0);
  signal(SIGUSR2, H(counting)); /* signal's rule again: once */
  XT_EQ(raise(SIGUSR2), 0);
  XT_EQ(raise(SIGUSR2), 0);
  XT_EQ(g_calls, 4);
  XT_EQ(sigaction(SIGUSR2, NULL, &old), 0);
  XT_EQ_PTR(old.sa_handler, SIG_DFL);
  /* Refused: numbers outside the library's signals, SA_SIGINFO. */
  static const struct { int sig, flags; } bad[] = {{0, 0}, {SIGHUP, 0}, {NSIG, 0},
                                                   {SIGUSR1, SA_SIGINFO}};
  for (unsigned i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    sa.sa_flags = bad[i].flags;
    errno = 0;
    XT_EQ(sigaction(bad[i].sig, &sa, &old), -1);
    XT_EQ(errno, EINVAL);
  }
  XT_EQ_PTR(signal(SIGUSR1, SIG_DFL), SIG_DFL); /* the refusal set nothing */
}

XT_TEST(signal_sets_carry_bits) {
  sigset_t set;
  XT_EQ(sigemptyset(&set), 0);
  XT_EQ(sigismember(&set, SIGINT), 0);
  XT_EQ(sigaddset(&set, SIGINT), 0);
  XT_EQ(sigaddset(&set, SIGPIPE), 0); /* a Unix name: a bit like any other */
  XT_EQ(sigismember(&set, SIGINT), 1);
  XT_EQ(sigismember(&set, SIGPIPE), 1);
  XT_EQ(sigismember(&set, SIGTERM), 0);
  XT_EQ(sigdelset(&set, SIGINT), 0);
  XT_EQ(sigismember(&set, SIGINT), 0);
  XT_EQ(sigfillset(&set), 0);
  XT_EQ(sigismember(&set, SIGSYS), 1);
  errno = 0;
  XT_EQ(sigaddset(&set, 0), -1);
  XT_EQ(errno, EINVAL);
  errno = 0;
  XT_EQ(sigismember(&set, NSIG), -1);
  XT_EQ(errno, EINVAL);
}

/* Tables are per thread: a handler set here does not serve another thread. */
static volatile int g_other_done, g_other_table_empty;
static void other_thread(void *arg) {
  (void)arg;
  g_other_table_empty = signal(SIGUSR1, SIG_DFL) == SIG_DFL;
  raise(SIGUSR1); /* default: ignored */
  g_other_done = 1;
}

XT_TEST(signal_tables_are_per_thread) {
  int t;
  g_calls = 0;
  signal(SIGUSR1, H(counting));
  XT_REQUIRE(_beginthread(other_thread, 0, 0, 0) > 1);
  for (t = 0; t < 5000 && !g_other_done; ++t) HostSleep(1);
  XT_EQ(g_other_done, 1);
  XT_EQ(g_other_table_empty, 1);
  XT_EQ(g_calls, 0);
  XT_EQ_PTR(signal(SIGUSR1, SIG_DFL), H(counting));
}

static volatile int g_table_made = -1;
static void fresh_thread(void *arg) {
  (void)arg;
  signal(SIGBREAK, SIG_DFL);
  g_table_made = _PGLOBAL_PTR->thread_table[*__threadid()]->signal_table != 0;
}

XT_TEST(signal_dfl_without_a_table_makes_none) {
  int t;
  XT_REQUIRE(_beginthread(fresh_thread, 0, 0, 0) > 1);
  for (t = 0; t < 5000 && g_table_made < 0; ++t) HostSleep(1);
  XT_EQ(g_table_made, 0);
}

/* ---- exceptions become signals ---------------------------------------- */

static jmp_buf g_jump;
static volatile int g_fault_sig, g_fault_code;
static void jump_out(int sig, int code) {
  g_fault_sig = sig;
  g_fault_code = code;
  longjmp(g_jump, 7);
}

XT_TEST(access_violation_reaches_sigsegv_and_longjmp_survives) {
  HostThreadInfo *tib;
  void *head;
  HostGetInfoBlocks(&tib, 0);
  head = tib->exc_chain;
  g_fault_sig = 0;
  signal(SIGSEGV, H(jump_out));
  if (setjmp(g_jump) == 0) {
    write_null();
    XT_CHECK(0); /* not reached */
  }
  XT_EQ(g_fault_sig, SIGSEGV);
  XT_EQ(g_fault_code, 0);
  XT_EQ_PTR(tib->exc_chain, head); /* the jump unwound what the dispatch had added */
  XT_EQ_PTR(signal(SIGSEGV, SIG_DFL), SIG_DFL);
  /* And it works again. */
  signal(SIGSEGV, H(jump_out));
  if (setjmp(g_jump) == 0) write_null();
  XT_EQ(g_fault_sig, SIGSEGV);
}

XT_TEST(integer_divide_by_zero_is_sigfpe_145) {
  g_fault_sig = 0;
  signal(SIGFPE, H(jump_out));
  if (setjmp(g_jump) == 0) divide_zero();
  XT_EQ(g_fault_sig, SIGFPE);
  XT_EQ(g_fault_code, _FPE_INTDIV0);
}

static void returns_from_overflow(int sig, int code) {
  g_fault_sig = sig;
  g_fault_code = code;
}

XT_TEST(sigfpe_handler_returning_after_into_continues) {
  unsigned long flags = 0, value = 0;
  g_fault_sig = 0;
  signal(SIGFPE, H(returns_from_overflow));
  __asm__ volatile("movl $0x7fffffff, %%eax\n\t"
                   "addl $1, %%eax\n\t"
                   "into\n\t"
                   "pushfl\n\tpopl %0\n\t"
                   "movl %%eax, %1"
                   : "=r"(flags), "=r"(value)::"eax", "cc");
  XT_EQ(g_fault_sig, SIGFPE);
  XT_EQ(g_fault_code, _FPE_INTOVERFLOW);
  XT_EQ(value, 0x80000000u);
  XT_EQ(flags & 0x800, 0);
}

/* ---- user exception handlers ------------------------------------------ */

static volatile int g_order[4], g_order_n;
static unsigned long first_handler(HostExceptionReport *r, HostRegistration *reg,
                                   HostContext *c, void *d) {
  (void)reg;
  (void)d;
  if (r->number != HOST_XCPT_ACCESS_VIOLATION || g_order_n >= 4) return 0;
  g_order[g_order_n++] = 1;
  c->eip = (unsigned long)write_null_after; /* resolves it */
  return HOST_XCPT_CONTINUE_EXECUTION;
}
static unsigned long second_handler(HostExceptionReport *r, HostRegistration *reg,
                                    HostContext *c, void *d) {
  (void)reg;
  (void)c;
  (void)d;
  if (r->number == HOST_XCPT_ACCESS_VIOLATION && g_order_n < 4) g_order[g_order_n++] = 2;
  return 0;
}

/* A signal handler that left by longjmp abandoned its dispatch, which ran
   on the signal stack: the next exception is a dispatch of its own, not a
   nested one, and the user handlers are offered it. */
static volatile int g_asked;
static unsigned long counting_handler(HostExceptionReport *r, HostRegistration *reg,
                                      HostContext *c, void *d) {
  (void)reg;
  (void)c;
  (void)d;
  if (r->number == HOST_XCPT_INTEGER_DIVIDE_BY_ZERO) ++g_asked;
  return 0; /* passed on: the SIGFPE handler jumps out */
}

XT_TEST(user_handlers_asked_after_a_handler_left_by_longjmp) {
  int i;
  signal(SIGFPE, H(jump_out));
  if (setjmp(g_jump) == 0) divide_zero();
  XT_EQ(g_fault_sig, SIGFPE);
  g_asked = 0;
  XT_EQ(_eh_add(counting_handler), 0);
  for (i = 1; i <= 3; ++i) { /* again and again: nothing piles up */
    g_fault_sig = 0;
    signal(SIGFPE, H(jump_out));
    if (setjmp(g_jump) == 0) divide_zero();
    XT_EQ(g_fault_sig, SIGFPE);
    XT_EQ(g_asked, i);
  }
  XT_EQ(_eh_del(counting_handler), 0);
}

XT_TEST(user_handlers_run_newest_first) {
  g_order_n = 0;
  XT_EQ(_eh_add(first_handler), 0);
  XT_EQ(_eh_add(second_handler), 0);
  write_null(); /* second passes it on, first resolves it */
  XT_EQ(g_order_n, 2);
  XT_EQ(g_order[0], 2);
  XT_EQ(g_order[1], 1);
  XT_EQ(_eh_del(second_handler), 0);
  XT_EQ(_eh_del(second_handler), 1);
  g_order_n = 0;
  write_null();
  XT_EQ(g_order_n, 1);
  XT_EQ(_eh_del(first_handler), 0);
  XT_EQ(_eh_del(first_handler), 1);
}

XT_TEST(small_exports) {
  _code_range extra[1] = {{(void *)0x1000, (void *)0x2000, 7, 0x8000}};
  XT_EQ_PTR(_mig_eib_store(extra, extra + 1), extra);
  _mig_eib_store(0, 0);
  XT_EQ_PTR(_SegToFlat((void *)0x1234), 0x1234);
  XT_EQ_PTR(_FlatToSeg((void *)0x1234), 0x1234);
  _ProfileHook32();
  _ProfileThrow32(0);
}

static unsigned long add3(unsigned long a, unsigned long b, unsigned long c) {
  return a * 100 + b * 10 + c;
}

XT_TEST(callback_passes_three_words) { XT_EQ(_callback_opt_sys(1, 2, 3, add3), 123); }

/* ---- modes run by the runners ------------------------------------------ */

struct noisy_exit {
  int dummy;
};
static void on_exit_fn(void) { say("exit-list "); }

/* A heap whose get-more callback takes its time, so that the heap lock is
   held while a signal arrives. */
static volatile int g_in_callback, g_callback_done, g_after_call;
static char g_first_block[4096];
static char g_more[1 << 16];
static void *slow_getmore(Heap_t h, size_t *size, int *clean) {
  (void)h;
  g_in_callback = 1;
  say("READY\n");
  HostSleep(2000); /* the runner's interrupt arrives meanwhile */
  g_callback_done = 1;
  *size = sizeof g_more;
  *clean = 0;
  return g_more;
}
static void interrupt_handler(int sig, int code) {
  (void)code;
  /* Only after the library call has returned, with its result in hand. */
  say(g_callback_done && g_after_call == 0 ? "handler-after-call " : "handler-too-early ");
  g_fault_sig = sig;
}

/* A host thread with _Exception inside an outer handler that jumps back
   after each fault: the first fault is reported, the second is not. */
static jmp_buf g_thread_jump;
static volatile int g_second_done;
static unsigned long jump_after_fault(HostExceptionReport *r, HostRegistration *reg,
                                      HostContext *c, void *d) {
  (void)reg;
  (void)c;
  (void)d;
  if ((r->flags & HOST_EH_UNWINDING) || r->number != HOST_XCPT_ACCESS_VIOLATION) return 0;
  longjmp(g_thread_jump, 1);
}
static void twice_faulting(unsigned long arg) {
  HostRegistration outer = {0, jump_after_fault};
  HostRegistration inner = {0, _Exception};
  volatile int round = 0;
  (void)arg;
  HostSetExceptionHandler(&outer);
  setjmp(g_thread_jump);
  if (++round <= 2) {
    HostSetExceptionHandler(&inner);
    write_null();
  }
  HostUnsetExceptionHandler(&outer);
  g_second_done = round - 1;
}

static void faults_again(int sig, int code) {
  (void)sig;
  (void)code;
  write_null(); /* a nested exception, inside the handler */
}

static volatile int g_forever = 1;
static int recurse(int n) {
  volatile char pad[256];
  pad[0] = (char)n;
  return g_forever ? recurse(n + 1) + pad[0] : 0;
}

/* A blocking call that a deferred signal abandons: `guarded_wait` runs
   `blocking_wait` with _critlib_except registered, laid out as the
   library's own guarded functions are; inside, the wait registers the
   interruptible-call handler with a jump buffer behind it. */
struct interruptible {
  HostRegistration reg;
  jmp_buf jump;
};
unsigned long __crt_interruptible(HostExceptionReport *, HostRegistration *, HostContext *,
                                  void *);
int guarded_wait(void);
int blocking_wait(void) {
  static struct interruptible frame; /* its jump buffer outlives the jump */
  frame.reg.handler = __crt_interruptible;
  if (setjmp(frame.jump) != 0) return -1; /* abandoned */
  HostSetExceptionHandler(&frame.reg);
  say("READY\n");
  HostSleep(5000);
  HostUnsetExceptionHandler(&frame.reg);
  return 0;
}
__asm__(".text\n.globl guarded_wait\nguarded_wait:\n"
        "pushl %ebp\nmovl %esp, %ebp\n"
        "pushl $_critlib_except\npushl %fs:0\nmovl %esp, %fs:0\n"
        "subl $8, %esp\ncall blocking_wait\n"
        "movl -8(%ebp), %ecx\nmovl %ecx, %fs:0\nleave\nret\n");
static volatile int g_wait_result = 99;
static void after_wait_handler(int sig, int code) {
  (void)sig;
  (void)code;
  say(g_wait_result == 99 ? "handler " : "handler-late ");
}

static void divide_in_thread(void *arg) {
  (void)arg;
  divide_zero(); /* this thread has no handler: default action */
}

int main(int argc, char **argv) {
  const char *mode = argc > 1 ? argv[1] : "";
  if (xt_streq(mode, "abort")) {
    atexit(on_exit_fn);
    abort(); /* status 3, no exit list, no teardown */
  }
  if (xt_streq(mode, "abort-handled")) {
    signal(SIGABRT, H(counting));
    abort(); /* the handler returns: still status 3 */
  }
  if (xt_streq(mode, "raise-term")) {
    atexit(on_exit_fn);
    raise(SIGTERM); /* default: status 99 */
    return 0;
  }
  if (xt_streq(mode, "raise-ill")) {
    raise(SIGILL);
    return 0;
  }
  if (xt_streq(mode, "program-fpe-met-in-library")) {
    /* The program divides by zero on the x87; the exception waits for the
       next floating-point instruction, which is floor's, in the library. */
    static const unsigned one[2] = {0, 0x3FF00000u};
    __asm__ volatile("fld1\n\tfldz\n\tfdivrp %%st, %%st(1)\n\t"
                     "subl $8, %%esp\n\tpushl %1\n\tpushl %0\n\tcall floor\n\taddl $16, %%esp"
                     :
                     : "m"(one[0]), "m"(one[1])
                     : "memory", "eax", "ecx", "edx");
    return 0;
  }
  if (xt_streq(mode, "unhandled-fault")) {
    write_null(); /* report, then the process dies of its signal */
    return 0;
  }
  if (xt_streq(mode, "returning-segv-handler")) {
    signal(SIGSEGV, H(returns_from_overflow));
    write_null(); /* a handler that returns does not resume the program */
    return 0;
  }
  if (xt_streq(mode, "fault-in-handler")) {
    signal(SIGSEGV, H(faults_again));
    write_null();
    return 0;
  }
  if (xt_streq(mode, "stack-overflow")) {
    return recurse(0);
  }
  if (xt_streq(mode, "fpe-in-other-thread")) {
    signal(SIGFPE, H(counting)); /* this thread's handler only */
    _beginthread(divide_in_thread, 0, 0, 0);
    for (;;) HostSleep(100);
  }
  if (xt_streq(mode, "second-exception")) {
    unsigned long tid;
    int t;
    HostCreateThread(&tid, twice_faulting, 0, 0, 0);
    for (t = 0; t < 5000 && !g_second_done; ++t) HostSleep(1);
    return g_second_done == 2 ? 5 : 1;
  }
  if (xt_streq(mode, "interrupt-in-library")) {
    Heap_t h = _ucreate(g_first_block, sizeof g_first_block, 0, _HEAP_REGULAR, slow_getmore, 0);
    void *p;
    signal(SIGINT, H(interrupt_handler));
    p = _umalloc(h, 20000); /* grows through the slow callback */
    g_after_call = 1;
    say(p && _mheap(p) == h ? "result-intact\n" : "result-lost\n");
    return g_fault_sig == SIGINT ? 0 : 1;
  }
  if (xt_streq(mode, "interrupt-longjmp")) {
    /* Two interrupts, each left by longjmp: the second one is delivered
       only because the first was acknowledged on the way out. */
    static volatile int jumps = 0;
    if (setjmp(g_jump) != 0) ++jumps;
    if (jumps == 2) {
      say("two\n");
      return 0;
    }
    signal(SIGINT, H(jump_out));
    say(jumps == 0 ? "READY\n" : "AGAIN\n");
    for (;;) HostSleep(100);
  }
  if (xt_streq(mode, "interruptible")) {
    signal(SIGINT, H(after_wait_handler));
    g_wait_result = guarded_wait(); /* the handler runs as it returns */
    say(g_wait_result == -1 ? "abandoned\n" : "finished\n");
    return 0;
  }
  if (xt_streq(mode, "interrupt-default")) {
    atexit(on_exit_fn);
    say("READY\n");
    for (;;) HostSleep(100);
  }
  return xt_run(argc, argv);
}
