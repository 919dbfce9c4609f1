/* test_fpenv.c - the floating-point environment: the library's control
   word in every thread, _control87, _clear87, _status87, _fpninit, and a
   program's own unmasked exception reaching SIGFPE. */
#include <float.h>
#include <process.h>
#include <setjmp.h>
#include <signal.h>
#include <xrun_host.h>

#include "xtest.h"

XT_TEST(startup_loads_the_library_control_word) {
  XT_EQ(_control87(0, 0), 0x0322);
  XT_EQ(_control87(0, 0), 0x0322); /* a zero mask changes nothing */
}

XT_TEST(control87_replaces_the_masked_bits) {
  unsigned old = _control87(_RC_CHOP, _MCW_RC);
  XT_EQ(old, 0x0322);
  XT_EQ(_control87(0, 0), 0x0322 | _RC_CHOP);
  XT_EQ(_control87(old, 0xFFFF), 0x0322 | _RC_CHOP);
  XT_EQ(_control87(0, 0), 0x0322);
}

static volatile double g_three = 3.0, g_zero = 0.0;

XT_TEST(clear87_returns_and_clears_the_flags) {
  volatile double third;
  _clear87();
  third = 1.0 / g_three; /* inexact: masked, so only its flag is raised */
  (void)third;
  XT_CHECK(_status87() & _EM_INEXACT);
  XT_CHECK(_clear87() & _EM_INEXACT);
  XT_EQ(_status87() & 0x3F, 0);
}

static volatile unsigned g_thread_cw;
static void read_cw(void *arg) {
  (void)arg;
  g_thread_cw = _control87(0, 0);
}

XT_TEST(threads_start_with_the_library_control_word) {
  int t;
  _control87(_MCW_EM, _MCW_EM); /* this thread's change is its own */
  XT_REQUIRE(_beginthread(read_cw, 0, 0, 0) > 1);
  for (t = 0; t < 5000 && !g_thread_cw; ++t) HostSleep(1);
  XT_EQ(g_thread_cw, 0x0322);
  _fpreset();
  XT_EQ(_control87(0, 0), 0x0322);
}

XT_TEST(fpninit_masks_everything) {
  _fpninit();
  XT_EQ(_control87(0, 0) & 0x3F, 0x3F);
  _fpreset();
}

static jmp_buf g_jump;
static volatile int g_code;
static void on_fpe(int sig, int code) {
  (void)sig;
  g_code = code;
  _fpreset(); /* leave the unit clean for the jump */
  longjmp(g_jump, 1);
}

XT_TEST(a_division_by_zero_is_sigfpe_131) {
  volatile double r;
  g_code = 0;
  signal(SIGFPE, (_sig_handler_t)(void (*)(void))on_fpe);
  if (setjmp(g_jump) == 0) {
    r = 1.0 / g_zero;
    (void)r;
  }
  XT_EQ(g_code, _FPE_ZERODIVIDE);
  XT_EQ(_control87(0, 0), 0x0322);
}

XT_MAIN
