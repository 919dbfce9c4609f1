/* test_exceptions.c - host exceptions: faults become reports with their
   context, handlers continue or pass them on, software raises, nesting,
   unwinds, the exit unwind and stack overflow. Console signals and
   unhandled faults are checked by tests/host/run_signals.sh with the
   "serve" modes at the end. */
#include <process.h>
#include <xrun_host.h>

#include "xtest.h"

/* Each fault is an instruction between two global labels, so a handler can
   check where it happened and go on behind it. */
#define FAULT_SITE(name, setup, insn, ...)                           \
  extern char name##_at[], name##_after[];                           \
  __attribute__((noinline, noclone)) static void name(void) {        \
    __asm__ volatile(setup "\n\t.globl " #name "_at\n" #name "_at:\n\t" insn \
                     "\n\t.globl " #name "_after\n" #name "_after:\n\t" :::__VA_ARGS__); \
  }

/* The setup loads eax before the _at label, so the label marks the store alone and the store hits
   address 0x10. These sites are noinline and noclone because the labels are global: a second copy
   of the asm would define them twice. */
FAULT_SITE(write_null, "movl $0x10, %%eax", "movl $1, (%%eax)", "eax", "memory")
FAULT_SITE(divide_zero, "xorl %%ecx, %%ecx\n\tmovl $5, %%eax\n\txorl %%edx, %%edx", "divl %%ecx",
           "eax", "ecx", "edx")
FAULT_SITE(invalid_opcode, "", "ud2", "memory")
FAULT_SITE(halt, "", "hlt", "memory")
FAULT_SITE(locked_nop, "", ".byte 0xF0, 0x90", "memory")

struct seen {
  /* p0 and p1 are copied whatever nparams says, so a test that relies on them should know how many
     parameters its exception carries. */
  unsigned long number, flags, nparams, p0, p1;
  void *address;
  unsigned long ctx_flags, eip;
  int calls;
};
static struct seen g_seen;
/* Where record_and_skip lets the program go on. Null makes it record the exception and pass it on
   instead. */
static char *g_resume;

/* The common handler: copies the report and the context into g_seen, then either moves eip to
   g_resume and continues, or leaves the exception to the next handler. */
static unsigned long record_and_skip(HostExceptionReport *r, HostRegistration *reg,
                                     HostContext *c, void *d) {
  (void)reg;
  (void)d;
  /* Unwind calls come through the same handler. Leaving early keeps them from raising the count or
     overwriting what the real exception recorded. */
  if (r->flags & HOST_EH_UNWINDING) return HOST_XCPT_CONTINUE_SEARCH;
  g_seen.number = r->number;
  g_seen.flags = r->flags;
  g_seen.nparams = r->nparams;
  g_seen.p0 = r->params[0];
  g_seen.p1 = r->params[1];
  g_seen.address = r->address;
  g_seen.ctx_flags = c->flags;
  g_seen.eip = c->eip;
  ++g_seen.calls;
  if (!g_resume) return HOST_XCPT_CONTINUE_SEARCH;
  /* A fault leaves eip on the faulting instruction, so continuing without this would run it again
     and fault again. */
  c->eip = (unsigned long)g_resume;
  return HOST_XCPT_CONTINUE_EXECUTION;
}

/* Runs one fault site under record_and_skip. Only the call count is reset, the other g_seen fields
   keep their old values, so callers check calls == 1 to know the rest is fresh. The registration
   lives in this frame and has to be taken off the chain before the return. */
static void run_site(void (*site)(void), char *after) {
  HostRegistration reg = {0, record_and_skip};
  g_seen.calls = 0;
  g_resume = after;
  HostSetExceptionHandler(&reg);
  site();
  HostUnsetExceptionHandler(&reg);
}

XT_TEST(access_violation_reports_address_and_continues) {
  run_site(write_null, write_null_after);
  XT_EQ(g_seen.calls, 1);
  XT_EQ(g_seen.number, HOST_XCPT_ACCESS_VIOLATION);
  XT_EQ(g_seen.nparams, 2);
  XT_EQ(g_seen.p0, 2); /* a write */
  XT_EQ(g_seen.p1, 0x10);
  XT_EQ_PTR(g_seen.address, write_null_at);
  XT_EQ(g_seen.eip, (unsigned long)write_null_at);
  XT_EQ(g_seen.ctx_flags & 0xF, 0xF);
}

XT_TEST(faults_are_classified_by_trap) {
  static const struct {
    void (*site)(void);
    char *at, *after;
    unsigned long number;
  } rows[] = {
      {divide_zero, divide_zero_at, divide_zero_after, HOST_XCPT_INTEGER_DIVIDE_BY_ZERO},
      {invalid_opcode, invalid_opcode_at, invalid_opcode_after, HOST_XCPT_ILLEGAL_INSTRUCTION},
      {halt, halt_at, halt_after, HOST_XCPT_PRIVILEGED_INSTRUCTION},
      {locked_nop, locked_nop_at, locked_nop_after, HOST_XCPT_INVALID_LOCK_SEQUENCE},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    /* The handler skips by label and not by instruction length, so the same code serves encodings
       of different sizes. */
    run_site(rows[i].site, rows[i].after);
    XT_EQ(g_seen.calls, 1);
    XT_EQ(g_seen.number, rows[i].number);
    XT_EQ_PTR(g_seen.address, rows[i].at);
  }
}

/* into traps after the instruction; a handler that clears the overflow
   flag lets the program go on right there. */
static unsigned long clear_overflow(HostExceptionReport *r, HostRegistration *reg,
                                    HostContext *c, void *d) {
  (void)reg;
  (void)d;
  /* No unwind check is needed: whatever is not an integer overflow is passed on untouched. */
  if (r->number != HOST_XCPT_INTEGER_OVERFLOW) return HOST_XCPT_CONTINUE_SEARCH;
  ++g_seen.calls;
  c->eflags &= ~0x800ul;
  c->eax = 0x1234; /* registers go back as the handler leaves them */
  return HOST_XCPT_CONTINUE_EXECUTION;
}

XT_TEST(into_overflow_continues_after_the_instruction) {
  HostRegistration reg = {0, clear_overflow};
  unsigned long flags = 0, value = 0;
  g_seen.calls = 0;
  HostSetExceptionHandler(&reg);
  /* 0x7fffffff + 1 gives 0x80000000 and sets the overflow flag, which into turns into a trap. The
     saved eip is already behind into, so the handler need not move it. pushfl and the last movl
     then pick up the flags and eax as the handler left them. */
  __asm__ volatile("movl $0x7fffffff, %%eax\n\t"
                   "addl $1, %%eax\n\t"
                   "into\n\t"
                   "pushfl\n\tpopl %0\n\t"
                   "movl %%eax, %1"
                   : "=r"(flags), "=r"(value)::"eax", "cc");
  HostUnsetExceptionHandler(&reg);
  XT_EQ(g_seen.calls, 1);
  XT_EQ(value, 0x1234);
  XT_EQ(flags & 0x800, 0); /* the overflow flag came back clear */
}

/* An unmasked x87 divide by zero arrives with the floating-point state. */
static unsigned long g_fpu_cw, g_fpu_sw;
static unsigned long fix_float(HostExceptionReport *r, HostRegistration *reg, HostContext *c,
                               void *d) {
  (void)reg;
  (void)d;
  if (r->number != HOST_XCPT_FLOAT_DIVIDE_BY_ZERO) return HOST_XCPT_CONTINUE_SEARCH;
  ++g_seen.calls;
  g_seen.ctx_flags = c->flags;
  /* fpu_env[0] holds the control word and fpu_env[1] the status word. Both are saved before the
     status word is changed below. */
  g_fpu_cw = c->fpu_env[0];
  g_fpu_sw = c->fpu_env[1];
  /* 0x80FF covers the six exception flags, the stack fault and error summary bits (0 to 7) and the
     busy bit (15). */
  c->fpu_env[1] &= ~0x80FFul; /* clear the exception flags, or it traps again */
  return HOST_XCPT_CONTINUE_EXECUTION;
}

XT_TEST(x87_zero_divide_carries_the_fpu_state) {
  HostRegistration reg = {0, fix_float};
  unsigned short cw = 0x037B; /* zero divide unmasked */
  unsigned short restore = 0x037F;
  g_seen.calls = 0;
  HostSetExceptionHandler(&reg);
  /* An unmasked x87 exception stays pending until the next waiting instruction, so the divide only
     sets it up and fwait takes the trap. The closing fninit drops whatever is left on the register
     stack before the normal control word is loaded. */
  __asm__ volatile("fninit\n\t"
                   "fldcw %0\n\t"
                   "fld1\n\t"
                   "fldz\n\t"
                   "fdivrp\n\t"
                   "fwait\n\t"
                   "fninit\n\t"
                   "fldcw %1" ::"m"(cw),
                   "m"(restore)
                   : "memory");
  HostUnsetExceptionHandler(&reg);
  XT_EQ(g_seen.calls, 1);
  XT_CHECK(g_seen.ctx_flags & HOST_CONTEXT_FLOATING_POINT);
  /* The low six bits are the exception masks: 0x037B & 0x3F is 0x3B, with only bit 2, zero divide,
     clear. */
  XT_EQ(g_fpu_cw & 0x3F, 0x3B);
  XT_CHECK(g_fpu_sw & 0x04); /* ZE */
}

/* Each unmasked x87 exception is told apart by the status word. */
static unsigned long g_float_number;
/* Accepts any x87 exception, keeps its number for the test and changes the saved state so that the
   interrupted sequence can finish. */
static unsigned long any_float(HostExceptionReport *r, HostRegistration *reg, HostContext *c,
                               void *d) {
  (void)reg;
  (void)d;
  /* Relies on the x87 exception numbers lying together, with denormal the lowest and underflow the
     highest. */
  if (r->number < HOST_XCPT_FLOAT_DENORMAL || r->number > HOST_XCPT_FLOAT_UNDERFLOW)
    return HOST_XCPT_CONTINUE_SEARCH;
  g_float_number = r->number;
  c->fpu_env[1] &= ~0x80FFul;
  c->fpu_env[0] |= 0x3F; /* mask them all, so the rest of the sequence runs quietly */
  return HOST_XCPT_CONTINUE_EXECUTION;
}

/* Squared, the first two give about 1e600 and 1e-600. Those fit the extended range of an x87
   register but not a double. */
static const double g_huge = 1e300, g_tiny = 1e-300, g_three = 3.0;
/* The smallest positive double, a denormal, so merely loading it raises the denormal exception. */
static const double g_denormal = 4.9e-324;
static double g_sink;

/* The square root of -1 is an invalid operation. */
static void float_invalid(void) { __asm__ volatile("fld1\n\tfchs\n\tfsqrt\n\tfwait" ::: "memory"); }
static void float_denormal(void) { __asm__ volatile("fldl %0\n\tfwait" ::"m"(g_denormal) : "memory"); }
/* The product still fits the register. The overflow comes from fstpl, which has to narrow it to a
   double, so the store to g_sink is an essential part of the sequence. */
static void float_overflow(void) {
  __asm__ volatile("fldl %1\n\tfmul %%st(0), %%st(0)\n\tfstpl %0\n\tfwait" : "=m"(g_sink) : "m"(g_huge) : "memory");
}
/* As in float_overflow, it is the narrowing store that raises the exception, here because the
   result is too small for a double. */
static void float_underflow(void) {
  __asm__ volatile("fldl %1\n\tfmul %%st(0), %%st(0)\n\tfstpl %0\n\tfwait" : "=m"(g_sink) : "m"(g_tiny) : "memory");
}
/* 1/3 has no finite binary form, so the quotient is rounded and the inexact exception follows. */
static void float_inexact(void) {
  __asm__ volatile("fld1\n\tfdivl %0\n\tfwait" ::"m"(g_three) : "memory");
}
/* The register stack has eight places, so the ninth fld1 overflows it. The processor reports this
   as an invalid operation with the stack fault bit set, which is why its row unmasks the same bit
   as float_invalid. */
static void float_stack(void) {
  __asm__ volatile("fld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfwait" ::: "memory");
}

XT_TEST(x87_exceptions_are_classified) {
  static const struct {
    void (*op)(void);
    /* Each value is 0x037F, everything masked, with one mask bit cleared: overflow is bit 3, so
       0x037F - 0x08 = 0x0377. */
    unsigned short unmask; /* control word with that exception unmasked */
    unsigned long number;
  } rows[] = {
      {float_invalid, 0x037E, HOST_XCPT_FLOAT_INVALID},
      {float_denormal, 0x037D, HOST_XCPT_FLOAT_DENORMAL},
      {float_overflow, 0x0377, HOST_XCPT_FLOAT_OVERFLOW},
      {float_underflow, 0x036F, HOST_XCPT_FLOAT_UNDERFLOW},
      {float_inexact, 0x035F, HOST_XCPT_FLOAT_INEXACT},
      {float_stack, 0x037E, HOST_XCPT_FLOAT_STACK_CHECK},
  };
  HostRegistration reg = {0, any_float};
  unsigned short restore = 0x037F;
  unsigned i;
  HostSetExceptionHandler(&reg);
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    /* Cleared for each row, so that an operation that raises nothing cannot pass with the number
       of the row before. */
    g_float_number = 0;
    /* fninit also empties the register stack. Some operations leave values on it, float_stack
       fills it completely, and a row that started with leftovers could raise a stack fault in
       place of its own exception. */
    __asm__ volatile("fninit\n\tfldcw %0" ::"m"(rows[i].unmask));
    rows[i].op();
    __asm__ volatile("fninit\n\tfldcw %0" ::"m"(restore));
    XT_EQ(g_float_number, rows[i].number);
  }
  HostUnsetExceptionHandler(&reg);
}

/* With the alignment-check flag set, a misaligned load faults. */
FAULT_SITE(misaligned_load,
           "pushfl\n\torl $0x40000, (%%esp)\n\tpopfl\n\tmovl %%esp, %%eax\n\tincl %%eax",
           "movl (%%eax), %%ecx", "eax", "ecx", "memory")
static unsigned long clear_ac(HostExceptionReport *r, HostRegistration *reg, HostContext *c,
                              void *d) {
  /* Records the fault and moves eip behind the load; only the flag is left to do here. */
  unsigned long rc = record_and_skip(r, reg, c, d);
  /* Were the alignment-check flag to go back set, the next misaligned access in ordinary code
     would fault as well. */
  c->eflags &= ~0x40000ul;
  return rc;
}

XT_TEST(misaligned_access_with_ac_set) {
  /* run_site always registers record_and_skip, so this test does the same steps by hand with its
     own handler. */
  HostRegistration reg = {0, clear_ac};
  unsigned long flags;
  g_seen.calls = 0;
  g_resume = misaligned_load_after;
  HostSetExceptionHandler(&reg);
  misaligned_load();
  HostUnsetExceptionHandler(&reg);
  /* Reads the flags after the site has returned, to see that the bit cleared in the context really
     reached the processor. */
  __asm__ volatile("pushfl\n\tpopl %0" : "=r"(flags));
  XT_EQ(g_seen.calls, 1);
  XT_EQ(g_seen.number, HOST_XCPT_DATATYPE_MISALIGNMENT);
  XT_EQ(flags & 0x40000, 0);
}

/* boundl takes the pair as lower and upper limit, and 20 lies above 10. Only the asm text names
   the array, which the compiler does not count as a use, hence the attribute. */
__attribute__((used)) const int g_bounds[2] = {0, 10};
FAULT_SITE(bound_fault, "movl $20, %%eax\n\tmovl $g_bounds, %%ecx", "boundl %%eax, (%%ecx)", "eax",
           "ecx", "memory")

XT_TEST(bound_is_array_bounds) {
  run_site(bound_fault, bound_fault_after);
  XT_EQ(g_seen.calls, 1);
  XT_EQ(g_seen.number, HOST_XCPT_ARRAY_BOUNDS);
}

XT_TEST(raise_reaches_handlers_and_returns) {
  HostRegistration reg = {0, record_and_skip};
  /* The address starts as 0, so the last check shows that it was filled in by the time the handler
     saw the report. */
  HostExceptionReport r = {0x20001234u, 0, 0, 0, 2, {7, 9}};
  g_seen.calls = 0;
  g_resume = 0; /* the handler passes it on: nobody handles it */
  HostSetExceptionHandler(&reg);
  XT_EQ(HostRaiseException(&r), 0);
  HostUnsetExceptionHandler(&reg);
  XT_EQ(g_seen.calls, 1);
  XT_EQ(g_seen.number, 0x20001234u);
  XT_EQ(g_seen.p0, 7);
  XT_EQ(g_seen.p1, 9);
  XT_CHECK(g_seen.address != 0); /* the raiser's address */
}

/* A fault inside a handler is a nested exception: it reaches the handler
   again with the nested flag and a link to the first report. */
static HostExceptionReport *g_outer_report;
static int g_nested_ok;
/* Called twice for one raise. The first call remembers its report and faults in write_null. The
   second call, made for that fault, checks the link and resumes at write_null_after, so write_null
   returns into the first call, which then continues the raise. */
static unsigned long nesting_handler(HostExceptionReport *r, HostRegistration *reg,
                                     HostContext *c, void *d) {
  (void)reg;
  (void)d;
  if (r->flags & HOST_EH_UNWINDING) return HOST_XCPT_CONTINUE_SEARCH;
  if (r->number == 0x20000042u) {
    g_outer_report = r;
    write_null(); /* faults, and the nested dispatch skips it */
    return HOST_XCPT_CONTINUE_EXECUTION;
  }
  if (r->number == HOST_XCPT_ACCESS_VIOLATION) {
    /* The nested report has to point at the very report the first call was given, so the pointers
       are compared, not the contents. */
    g_nested_ok = (r->flags & HOST_EH_NESTED_CALL) && r->nested == g_outer_report;
    c->eip = (unsigned long)write_null_after;
    return HOST_XCPT_CONTINUE_EXECUTION;
  }
  return HOST_XCPT_CONTINUE_SEARCH;
}

XT_TEST(fault_in_a_handler_is_nested) {
  HostRegistration reg = {0, nesting_handler};
  HostExceptionReport r = {0x20000042u, 0, 0, 0, 0, {0}};
  g_nested_ok = 0;
  HostSetExceptionHandler(&reg);
  XT_EQ(HostRaiseException(&r), 0);
  HostUnsetExceptionHandler(&reg);
  XT_EQ(g_nested_ok, 1);
  XT_EQ(r.flags & HOST_EH_NESTED_CALL, 0);
  /* Later exceptions are not nested any more. */
  run_site(write_null, write_null_after);
  XT_EQ(g_seen.flags & HOST_EH_NESTED_CALL, 0);
}

/* Continuing a non-continuable exception is itself an exception. */
static int g_invalid_disposition;
/* Asks to continue 0x20000077 even when it is marked non-continuable. The refusal comes back to
   this handler as an invalid disposition, which it announces on the output and passes on. */
static unsigned long insists(HostExceptionReport *r, HostRegistration *reg, HostContext *c,
                             void *d) {
  (void)reg;
  (void)c;
  (void)d;
  if (r->number == HOST_XCPT_INVALID_DISPOSITION) {
    unsigned long w;
    ++g_invalid_disposition;
    HostWrite(1, "INVALID\n", 8, &w);
    return HOST_XCPT_CONTINUE_SEARCH;
  }
  return r->number == 0x20000077u ? HOST_XCPT_CONTINUE_EXECUTION : HOST_XCPT_CONTINUE_SEARCH;
}

static unsigned long outer_catches_abort(HostExceptionReport *r, HostRegistration *reg,
                                         HostContext *c, void *d);

/* ---- unwinding ------------------------------------------------------- */

static unsigned long g_unwind_flags[4];
/* One slot for each generated handler, so the number given to UNWIND_HANDLER must stay below 4. */
static int g_unwind_calls[4];
/* Counts and records unwind calls only, and never handles an exception. */
#define UNWIND_HANDLER(n)                                                                 \
  static unsigned long unwind_##n(HostExceptionReport *r, HostRegistration *reg,          \
                                  HostContext *c, void *d) {                              \
    (void)reg;                                                                            \
    (void)c;                                                                              \
    (void)d;                                                                              \
    if (r->flags & HOST_EH_UNWINDING) {                                                   \
      ++g_unwind_calls[n];                                                                \
      g_unwind_flags[n] = r->flags;                                                       \
    }                                                                                     \
    return HOST_XCPT_CONTINUE_SEARCH;                                                     \
  }
UNWIND_HANDLER(0)
UNWIND_HANDLER(1)
UNWIND_HANDLER(2)

XT_TEST(unwind_calls_the_handlers_above_the_target) {
  HostRegistration a = {0, unwind_0}, b = {0, unwind_1}, c = {0, unwind_2};
  HostThreadInfo *tib;
  HostGetInfoBlocks(&tib, 0);
  g_unwind_calls[0] = g_unwind_calls[1] = g_unwind_calls[2] = 0;
  HostSetExceptionHandler(&a);
  HostSetExceptionHandler(&b);
  HostSetExceptionHandler(&c);
  /* c was registered last and heads the chain, followed by b and a. Unwinding to a calls c and b,
     takes them off the chain and leaves a registered and uncalled. */
  XT_EQ(HostUnwindException(&a, 0, 0), 0);
  XT_EQ_PTR(tib->exc_chain, &a);
  XT_EQ(g_unwind_calls[0], 0);
  XT_EQ(g_unwind_calls[1], 1);
  XT_EQ(g_unwind_calls[2], 1);
  XT_CHECK(g_unwind_flags[2] & HOST_EH_UNWINDING);
  XT_EQ(g_unwind_flags[2] & HOST_EH_EXIT_UNWIND, 0);
  /* Only a is still on the chain here; b and c went with the unwind. */
  HostUnsetExceptionHandler(&a);
}

static volatile int g_thread_done;
static void thread_with_handler(unsigned long arg) {
  HostRegistration reg = {0, unwind_0};
  (void)arg;
  HostSetExceptionHandler(&reg);
  g_thread_done = 1;
  HostExit(HOST_EXIT_THREAD, 0); /* the exit unwind calls the handler */
}

XT_TEST(thread_end_runs_the_exit_unwind) {
  unsigned long tid;
  int t;
  /* Slot 0 is also used by the unwind test above, so it is cleared before the thread starts. */
  g_unwind_calls[0] = 0;
  g_unwind_flags[0] = 0;
  XT_EQ(HostCreateThread(&tid, thread_with_handler, 0, 0, 0), 0);
  for (t = 0; t < 5000 && !g_unwind_calls[0]; ++t) HostSleep(1);
  XT_EQ(g_unwind_calls[0], 1);
  XT_EQ(g_unwind_flags[0] & (HOST_EH_UNWINDING | HOST_EH_EXIT_UNWIND),
        HOST_EH_UNWINDING | HOST_EH_EXIT_UNWIND);
}

/* ---- stack overflow on a thread's guarded stack ------------------------ */

static volatile unsigned long g_overflow_number;
static volatile int g_overflow_on_signal_stack;
/* Runs after the thread has used up its stack. It notes which stack it is on, publishes the
   exception number and ends the thread. */
static unsigned long overflow_handler(HostExceptionReport *r, HostRegistration *reg,
                                      HostContext *c, void *d) {
  int here;
  HostThreadInfo *tib;
  (void)reg;
  (void)c;
  (void)d;
  /* Ending the thread below unwinds this same registration, and that call must not record or exit
     a second time. */
  if (r->flags & HOST_EH_UNWINDING) return HOST_XCPT_CONTINUE_SEARCH;
  HostGetInfoBlocks(&tib, 0);
  /* A local variable above the upper end of the thread's stack shows that the handler runs on a
     different one. */
  g_overflow_on_signal_stack = (char *)&here > (char *)tib->stack_end;
  /* Stored after the stack check because the test polls this value and reads the other one as soon
     as it is non-zero. */
  g_overflow_number = r->number;
  HostExit(HOST_EXIT_THREAD, 0); /* nothing to go back to: end the thread */
  return HOST_XCPT_CONTINUE_SEARCH;
}

/* Volatile, so the compiler has to assume that the recursion can end and cannot reason the calls
   away. */
static volatile int g_forever = 1;
static int recurse(int n) {
  volatile char pad[512];
  pad[0] = (char)n;
  /* Adding pad[0] after the call keeps this from becoming a tail call, which would turn into a
     loop and use no stack. With at least 512 bytes a frame, 64 KiB is gone within 128 calls. */
  return g_forever ? recurse(n + 1) + pad[0] : 0;
}

static void overflowing_thread(unsigned long arg) {
  HostRegistration reg = {0, overflow_handler};
  (void)arg;
  HostSetExceptionHandler(&reg);
  recurse(0);
}

XT_TEST(stack_overflow_is_an_exception_on_the_signal_stack) {
  unsigned long tid;
  int t;
  g_overflow_number = 0;
  XT_EQ(HostCreateThread(&tid, overflowing_thread, 0, 0, 64 * 1024), 0);
  for (t = 0; t < 5000 && !g_overflow_number; ++t) HostSleep(1);
  XT_EQ(g_overflow_number, HOST_XCPT_UNABLE_TO_GROW_STACK);
  XT_EQ(g_overflow_on_signal_stack, 1);
}

XT_TEST(ack_and_focus_arguments) {
  XT_EQ(HostAckSignal(2), HOST_INVALID_PARAMETER);
  XT_EQ(HostAckSignal(HOST_SIG_INTR), 0);
  XT_EQ(HostSetSignalFocus(0), 0);
}

/* ---- modes for the runner -------------------------------------------- */

static void say(const char *s) {
  unsigned long w;
  HostWrite(1, s, xt_strlen(s), &w);
}

/* These are written by the handler while main polls them, hence volatile. */
static volatile int g_signals;
static volatile unsigned long g_signal_param, g_signal_tid;
/* Counts signals and keeps the parameter and thread of the latest one only; main relies on this to
   check which signal came last. */
static unsigned long console(HostExceptionReport *r, HostRegistration *reg, HostContext *c,
                             void *d) {
  (void)reg;
  (void)c;
  (void)d;
  if (r->number != HOST_XCPT_SIGNAL) return HOST_XCPT_CONTINUE_SEARCH;
  g_signal_param = r->params[0];
  g_signal_tid = HostCurrentTid();
  ++g_signals;
  return HOST_XCPT_CONTINUE_EXECUTION;
}

static unsigned long report_exit_unwind(HostExceptionReport *r, HostRegistration *reg,
                                        HostContext *c, void *d) {
  (void)reg;
  (void)c;
  (void)d;
  /* Both bits must be set, so an ordinary unwind prints nothing. */
  if ((r->flags & (HOST_EH_UNWINDING | HOST_EH_EXIT_UNWIND)) ==
      (HOST_EH_UNWINDING | HOST_EH_EXIT_UNWIND))
    say("exit-unwind\n");
  return HOST_XCPT_CONTINUE_SEARCH;
}

static void busy(unsigned long arg) {
  (void)arg;
  for (;;) HostSleep(1000);
}

/* Passes on whatever it gets. In the invalid-disposition mode it gives the search a second handler
   to go through before it ends unhandled. */
static unsigned long outer_catches_abort(HostExceptionReport *r, HostRegistration *reg,
                                         HostContext *c, void *d) {
  (void)r;
  (void)reg;
  (void)c;
  (void)d;
  return HOST_XCPT_CONTINUE_SEARCH;
}

int main(int argc, char **argv) {
  if (argc > 1 && xt_streq(argv[1], "serve-signals")) {
    /* Takes two interrupts and one break, in the first thread, while a
       second thread runs; then ends with 0. */
    HostRegistration reg = {0, console};
    unsigned long tid;
    int t;
    HostSetSignalFocus(1);
    HostSetExceptionHandler(&reg);
    HostCreateThread(&tid, busy, 0, 0, 0);
    /* Printed only when the focus is set, the handler is registered and the second thread is
       created, so a signal sent on READY finds everything in place. */
    say("READY\n");
    for (t = 0; t < 10000 && g_signals < 3; ++t) HostSleep(1);
    HostUnsetExceptionHandler(&reg);
    /* The break has to be the last of the three, since only the latest parameter is kept, and the
       handler must have run in thread 1, not in the busy thread. */
    if (g_signals != 3 || g_signal_param != HOST_SIG_BREAK || g_signal_tid != 1) return 1;
    say("GOT\n");
    return 0;
  }
  if (argc > 1 && xt_streq(argv[1], "exit-unwind")) {
    /* Static because the exit unwind reaches it after main has returned, when a registration in
       main's frame would be gone. */
    static HostRegistration reg = {0, report_exit_unwind};
    HostSetExceptionHandler(&reg); /* left registered: the process end unwinds it */
    return 4;
  }
  if (argc > 1 && xt_streq(argv[1], "no-focus")) {
    say("READY\n");
    for (;;) HostSleep(1000); /* no focus: an interrupt ends the process */
  }
  if (argc > 1 && xt_streq(argv[1], "unhandled-fault")) {
    write_null(); /* nobody handles it: the process dies of SIGSEGV */
    return 0;
  }
  if (argc > 1 && xt_streq(argv[1], "invalid-disposition")) {
    HostRegistration outer = {0, outer_catches_abort};
    HostRegistration reg = {0, insists};
    HostExceptionReport r = {0x20000077u, HOST_EH_NONCONTINUABLE, 0, 0, 0, {0}};
    /* Registered first, so the search comes to it after insists. */
    HostSetExceptionHandler(&outer);
    HostSetExceptionHandler(&reg);
    HostRaiseException(&r); /* continuing it is refused; nobody handles that */
    return 1;               /* not reached: the process dies of SIGABRT */
  }
  return xt_run(argc, argv);
}
