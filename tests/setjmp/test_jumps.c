/* test_jumps.c - setjmp and longjmp: the jump buffer's words, the result,
   the preserved registers and the floating-point state after a jump, and
   the unwinding of the exception-registration chain, out of nested frames
   that registered handlers, out of a library call's guard and out of a
   signal handler. The mode "bad-target" (run by run_jump_failure.sh)
   makes the unwind fail. */
#include <malloc.h>
#include <setjmp.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <xrun.h>
#include <xrun_host.h>

#include "xtest.h"

static void *chain_head(void) { return HostCurrentTib()->exc_chain; }

/* ---- the result ---------------------------------------------------------- */

static jmp_buf g_jump;

__attribute__((noinline)) static void jump_with(int value) { longjmp(g_jump, value); }

XT_TEST(longjmp_returns_its_value_or_1_for_0) {
  static const int values[] = {0, 1, 42, -1, 0x7FFFFFFF};
  static const int want[] = {1, 1, 42, -1, 0x7FFFFFFF};
  unsigned i;
  for (i = 0; i < sizeof values / sizeof values[0]; ++i) {
    volatile int r = setjmp(g_jump);
    if (r == 0) jump_with(values[i]);
    XT_EQ(r, want[i]);
  }
}

/* The POSIX forms jump alike, out of a deeper frame. */
static sigjmp_buf g_sigjump;
__attribute__((noinline)) static void posix_jump(int form, int value) {
  if (form == 0) _longjmp(g_sigjump, value);
  siglongjmp(g_sigjump, value);
}

XT_TEST(posix_forms_jump_as_setjmp_and_longjmp) {
  static const int values[] = {0, 7, -3};
  static const int want[] = {1, 7, -3};
  for (int form = 0; form < 3; ++form) {
    for (unsigned i = 0; i < sizeof values / sizeof values[0]; ++i) {
      void *head = chain_head();
      volatile int r = form == 0 ? _setjmp(g_sigjump) : sigsetjmp(g_sigjump, form == 2);
      if (r == 0) posix_jump(form, values[i]);
      XT_EQ(r, want[i]);
      XT_CHECK(chain_head() == head);
    }
  }
}

XT_TEST(one_buffer_serves_many_jumps) {
  volatile int returns = 0;
  void *head = chain_head();
  int r = setjmp(g_jump);
  ++returns;
  if (r < 1000) jump_with(r + 1);
  XT_EQ(r, 1000);
  XT_EQ(returns, 1001);
  XT_EQ_PTR(chain_head(), head);
}

/* ---- registers and the buffer's words ------------------------------------ */

/* regs_after_jump (below) calls setjmp with ebx, esi and edi holding known
   values, notes the stack and frame pointers as setjmp returned, and calls
   clobber_and_jump, which changes all three and jumps back with 5. The
   result has a bit for each thing that was not as before. */
jmp_buf g_regs_jump;
unsigned long g_regs_esp, g_regs_ebp;
extern char regs_resume[];
int regs_after_jump(void);

void clobber_and_jump(void) {
  __asm__ volatile("movl $0xdead0001, %%ebx\n\t"
                   "movl $0xdead0002, %%esi\n\t"
                   "movl $0xdead0003, %%edi" ::: "ebx", "esi", "edi");
  longjmp(g_regs_jump, 5);
}

__asm__(".text\n"
        ".globl regs_after_jump\n"
        "regs_after_jump:\n"
        "  pushl %ebp\n"
        "  movl %esp, %ebp\n"
        "  pushl %ebx\n"
        "  pushl %esi\n"
        "  pushl %edi\n"
        "  subl $12, %esp\n"
        "  movl $0x11111111, %ebx\n"
        "  movl $0x22222222, %esi\n"
        "  movl $0x33333333, %edi\n"
        "  pushl $g_regs_jump\n"
        "  call setjmp\n"
        ".globl regs_resume\n"
        "regs_resume:\n"
        "  testl %eax, %eax\n"
        "  jnz 1f\n"
        "  movl %esp, g_regs_esp\n"
        "  movl %ebp, g_regs_ebp\n"
        "  addl $4, %esp\n"
        "  call clobber_and_jump\n"
        "1:\n"
        "  xorl %ecx, %ecx\n"
        "  cmpl $5, %eax\n"
        "  je 2f\n"
        "  orl $1, %ecx\n"
        "2: cmpl $0x11111111, %ebx\n"
        "  je 3f\n"
        "  orl $2, %ecx\n"
        "3: cmpl $0x22222222, %esi\n"
        "  je 4f\n"
        "  orl $4, %ecx\n"
        "4: cmpl $0x33333333, %edi\n"
        "  je 5f\n"
        "  orl $8, %ecx\n"
        "5: cmpl g_regs_esp, %esp\n"
        "  je 6f\n"
        "  orl $16, %ecx\n"
        "6: cmpl g_regs_ebp, %ebp\n"
        "  je 7f\n"
        "  orl $32, %ecx\n"
        "7: movl %ecx, %eax\n"
        "  addl $16, %esp\n"
        "  popl %edi\n"
        "  popl %esi\n"
        "  popl %ebx\n"
        "  popl %ebp\n"
        "  ret\n");

XT_TEST(registers_and_stack_come_back) {
  unsigned short cw;
  void *head = chain_head();
  XT_EQ(regs_after_jump(), 0);
  /* The eight words. */
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  XT_EQ((unsigned)g_regs_jump[0], g_regs_ebp);
  XT_EQ_PTR(g_regs_jump[1], regs_resume);
  XT_EQ((unsigned)g_regs_jump[2], g_regs_esp);
  XT_EQ((unsigned)g_regs_jump[3], 0x11111111);
  XT_EQ((unsigned)g_regs_jump[4], 0x22222222);
  XT_EQ((unsigned)g_regs_jump[5], 0x33333333);
  XT_EQ_PTR(g_regs_jump[6], head);
  XT_EQ(g_regs_jump[7] & 0xFFFF, cw);
}

/* ---- floating point --------------------------------------------------------- */

static jmp_buf g_fpu_jump;

/* Another control word and three values left on the register stack. */
__attribute__((noinline)) static void fpu_mess_and_jump(void) {
  unsigned short other = 0x0F7F;
  __asm__ volatile("fldcw %0\n\tfld1\n\tfld1\n\tfld1" : : "m"(other));
  longjmp(g_fpu_jump, 1);
}

XT_TEST(longjmp_reinitialises_the_fpu_and_loads_the_saved_control_word) {
  unsigned short mine = 0x067F, dflt = 0x037F, cw = 0;
  unsigned long env[7];
  __asm__ volatile("fldcw %0" : : "m"(mine));
  if (setjmp(g_fpu_jump) == 0) fpu_mess_and_jump();
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  __asm__ volatile("fnstenv %0" : "=m"(env));
  __asm__ volatile("fldcw %0" : : "m"(dflt));
  XT_EQ(cw, 0x067F);
  XT_EQ(env[2] & 0xFFFF, 0xFFFF); /* every register empty */
  XT_EQ(env[1] & 0x3800, 0);      /* stack top back at 0 */
  XT_EQ(g_fpu_jump[7] & 0xFFFF, 0x067F);
}

/* ---- unwinding --------------------------------------------------------------- */

typedef struct {
  HostRegistration *reg;
  unsigned long flags, number;
} seen_call;
static seen_call g_seen[16];
static int g_nseen;

static unsigned long logger(HostExceptionReport *r, HostRegistration *reg, HostContext *c,
                            void *d) {
  (void)c;
  (void)d;
  if (g_nseen < 16) {
    g_seen[g_nseen].reg = reg;
    g_seen[g_nseen].flags = r->flags;
    g_seen[g_nseen].number = r->number;
  }
  ++g_nseen;
  return HOST_XCPT_CONTINUE_SEARCH;
}

static int on_chain(void *reg) {
  HostRegistration *r = (HostRegistration *)chain_head();
  for (; r && r != (HostRegistration *)HOST_END_OF_CHAIN; r = r->prev)
    if (r == reg) return 1;
  return 0;
}

static HostRegistration *g_nested[4];

/* Three frames, each with a handler of its own; the innermost jumps.
   (Every path ends in the jump, which gcc takes for endless recursion.) */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) static void nested(int level) {
  HostRegistration reg = {0, logger};
  HostSetExceptionHandler(&reg);
  g_nested[level] = &reg;
  if (level < 2)
    nested(level + 1);
  else
    longjmp(g_jump, 3);
  HostUnsetExceptionHandler(&reg); /* not reached */
  g_nested[level] = 0;
}
#pragma GCC diagnostic pop

XT_TEST(handlers_registered_since_setjmp_see_the_unwind) {
  HostRegistration outer = {0, logger};
  void *head;
  int i;
  HostSetExceptionHandler(&outer);
  head = chain_head();
  g_nseen = 0;
  if (setjmp(g_jump) == 0) nested(0);
  XT_EQ_PTR(chain_head(), head);
  XT_EQ(g_nseen, 3); /* the outer handler is not called */
  for (i = 0; i < 3 && i < g_nseen; ++i) {
    XT_EQ_PTR(g_seen[i].reg, g_nested[2 - i]); /* innermost first */
    XT_CHECK(g_seen[i].flags & HOST_EH_UNWINDING);
    XT_CHECK(!(g_seen[i].flags & HOST_EH_EXIT_UNWIND));
    XT_CHECK(!on_chain(g_nested[2 - i]));
  }
  XT_EQ_PTR(chain_head(), &outer);
  HostUnsetExceptionHandler(&outer);
}

/* Out of a library call: the heap calls its get-more callback with its
   lock held and _critlib_except registered; the callback registers a
   handler of its own and jumps out. The throwaway heap stays locked. */
static HostRegistration *g_guard;
static char g_heap_block[4096] __attribute__((aligned(16)));

static void *jumping_getmore(Heap_t h, size_t *size, int *clean) {
  HostRegistration mine = {0, logger};
  HostRegistration *r;
  (void)h;
  (void)size;
  (void)clean;
  g_guard = 0;
  for (r = (HostRegistration *)chain_head(); r != (HostRegistration *)HOST_END_OF_CHAIN; r = r->prev)
    if (r->handler == _critlib_except) {
      g_guard = r;
      break;
    }
  HostSetExceptionHandler(&mine);
  g_nested[0] = &mine;
  longjmp(g_jump, 4);
}

XT_TEST(longjmp_out_of_a_guarded_library_call) {
  Heap_t h = _ucreate(g_heap_block, sizeof g_heap_block, 0, _HEAP_REGULAR, jumping_getmore, 0);
  void *head = chain_head();
  volatile int r;
  XT_REQUIRE(h != NULL);
  g_nseen = 0;
  r = setjmp(g_jump);
  if (r == 0) _umalloc(h, 100000); /* more than the heap has: asks for more */
  XT_EQ(r, 4);
  XT_CHECK(g_guard != NULL); /* the callback ran inside the guard */
  XT_EQ_PTR(chain_head(), head);
  XT_CHECK(!on_chain(g_guard));
  XT_EQ(g_nseen, 1);
  XT_EQ_PTR(g_seen[0].reg, g_nested[0]);
  XT_CHECK(g_seen[0].flags & HOST_EH_UNWINDING);
  /* Other heaps go on working. */
  {
    void *p = malloc(64);
    XT_CHECK(p != NULL);
    free(p);
  }
}

/* Out of a signal handler: a write to address 0x10 raises SIGSEGV inside
   frames that registered handlers; the handler jumps back. */
#define FAULT_SITE(name, setup, insn, ...)                                  \
  __attribute__((noinline, noclone)) static void name(void) {               \
    __asm__ volatile(setup "\n\t" insn ::: __VA_ARGS__);                    \
  }
FAULT_SITE(write_null, "movl $0x10, %%eax", "movl $1, (%%eax)", "eax", "memory")

static volatile int g_sig, g_sig_chain_ok;
static void jump_from_handler(int sig) {
  g_sig = sig;
  longjmp(g_jump, 11);
}

__attribute__((noinline)) static void faulting_frames(int level) {
  HostRegistration reg = {0, logger};
  HostSetExceptionHandler(&reg);
  g_nested[level] = &reg;
  if (level < 1)
    faulting_frames(level + 1);
  else
    write_null();
  HostUnsetExceptionHandler(&reg); /* not reached */
}

XT_TEST(longjmp_out_of_a_signal_handler) {
  void *head = chain_head();
  int round;
  for (round = 0; round < 2; ++round) {
    volatile int r;
    int i, unwinds = 0, faults = 0;
    g_nseen = 0;
    g_sig = 0;
    XT_REQUIRE(signal(SIGSEGV, jump_from_handler) == SIG_DFL);
    r = setjmp(g_jump);
    if (r == 0) faulting_frames(0);
    XT_EQ(r, 11);
    XT_EQ(g_sig, SIGSEGV);
    XT_EQ_PTR(chain_head(), head);
    /* Each frame's handler was first offered the fault, then unwound. */
    for (i = 0; i < g_nseen && i < 16; ++i) {
      if (g_seen[i].flags & HOST_EH_UNWINDING)
        ++unwinds;
      else if (g_seen[i].number == HOST_XCPT_ACCESS_VIOLATION)
        ++faults;
    }
    XT_EQ(faults, 2);
    XT_EQ(unwinds, 2);
    XT_CHECK(!on_chain(g_nested[0]) && !on_chain(g_nested[1]));
    XT_EQ_PTR(signal(SIGSEGV, SIG_DFL), SIG_DFL); /* delivery reset it */
  }
}

/* ---- a failing unwind -------------------------------------------------------- */

/* setjmp inside a registration that is then taken off: the saved head is
   no longer on the chain, so the unwind fails. */
__attribute__((noinline)) static void bad_target(void) {
  HostRegistration reg = {0, logger};
  HostSetExceptionHandler(&reg);
  if (setjmp(g_jump) != 0) {
    xt_put("resumed\n");
    return;
  }
  HostUnsetExceptionHandler(&reg);
  longjmp(g_jump, 1);
}

int main(int argc, char **argv) {
  if (argc > 1 && xt_streq(argv[1], "message-121")) { /* what the failure should print */
    _PrintErrMsg(121, NULL, 0);
    return 0;
  }
  if (argc > 1 && xt_streq(argv[1], "bad-target")) {
    bad_target();
    xt_put("returned\n");
    return 0;
  }
  return xt_run(argc, argv);
}
