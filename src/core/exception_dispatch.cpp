// exception_dispatch.cpp - _Exception and _EXE_Exception: the library's
// exception dispatcher. It offers an exception to the user handlers, lets
// the mathematical functions repair their own floating-point exceptions,
// maps the exception to a C signal for the calling thread's handler and,
// when nothing resolves it, prints the exception report and passes it on
// (the host then ends the process).
//
// _EXE_Exception is registered by the program's start-up for the first
// thread; _Exception by _beginthread for every thread it starts.
#include <signal.h>

#include "core/exceptions.h"
#include "core/global.h"
#include "core/signals.h"

namespace xrun::core {
namespace {

// How the dispatcher treats each exception (inexact, integer overflow and
// the console signals have code of their own).
struct ExceptionEntry {
  unsigned long number;
  unsigned char fixups;   // ask _Lib_excpt first
  unsigned char signal;   // C signal, 0 for none
  unsigned char code;     // its code
  unsigned char report;   // print the report when nothing resolves it
};
static_assert(sizeof(ExceptionEntry) == 8);

const ExceptionEntry kExceptions[] = {
    {HOST_XCPT_ACCESS_VIOLATION, 1, SIGSEGV, 0, 1},
    {HOST_XCPT_ARRAY_BOUNDS, 1, SIGFPE, _FPE_BOUNDS, 1},
    {HOST_XCPT_ASYNC_PROCESS_TERMINATE, 1, 0, 0, 0},
    {HOST_XCPT_BAD_STACK, 0, 0, 0, 1},
    {HOST_XCPT_DATATYPE_MISALIGNMENT, 1, SIGSEGV, 0, 1},
    {HOST_XCPT_FLOAT_DENORMAL, 1, SIGFPE, _FPE_DENORMAL, 1},
    {HOST_XCPT_FLOAT_DIVIDE_BY_ZERO, 1, SIGFPE, _FPE_ZERODIVIDE, 1},
    {HOST_XCPT_FLOAT_INVALID, 1, SIGFPE, _FPE_INVALID, 1},
    {HOST_XCPT_FLOAT_OVERFLOW, 1, SIGFPE, _FPE_OVERFLOW, 1},
    {HOST_XCPT_FLOAT_STACK_CHECK, 1, SIGFPE, _FPE_STACKUNDERFLOW, 1},
    {HOST_XCPT_FLOAT_UNDERFLOW, 1, SIGFPE, _FPE_UNDERFLOW, 1},
    {HOST_XCPT_ILLEGAL_INSTRUCTION, 1, SIGILL, 0, 1},
    {HOST_XCPT_INTEGER_DIVIDE_BY_ZERO, 1, SIGFPE, _FPE_INTDIV0, 1},
    {HOST_XCPT_INVALID_DISPOSITION, 0, 0, 0, 1},
    {HOST_XCPT_INVALID_LOCK_SEQUENCE, 1, SIGILL, 0, 1},
    {HOST_XCPT_INVALID_UNWIND_TARGET, 0, 0, 0, 1},
    {HOST_XCPT_IN_PAGE_ERROR, 0, 0, 0, 1},
    {HOST_XCPT_NONCONTINUABLE, 0, 0, 0, 1},
    {HOST_XCPT_PRIVILEGED_INSTRUCTION, 1, SIGILL, 0, 1},
    {HOST_XCPT_UNABLE_TO_GROW_STACK, 0, 0, 0, 1},
    {0xFFFFFFFFu, 0, 0, 0, 0},
};

const ExceptionEntry *find_entry(unsigned long number) {
  for (const ExceptionEntry *e = kExceptions; e->number != 0xFFFFFFFFu; ++e)
    if (e->number == number) return e;
  return nullptr;
}

bool user_handlers_continue(HostExceptionReport *r, HostRegistration *reg, HostContext *c,
                            void *d) {
  for (HandlerNode *n = __atomic_load_n(&g_handler_list, __ATOMIC_ACQUIRE); n; n = n->next) {
    if (n->tag != kHandlerTag && n->tag != n->tag2) break;  // a damaged node ends the walk
    if (n->handler(r, reg, c, d) == HOST_XCPT_CONTINUE_EXECUTION) return true;
  }
  return false;
}

constexpr unsigned long kContinue = HOST_XCPT_CONTINUE_EXECUTION;
constexpr unsigned long kPass = HOST_XCPT_CONTINUE_SEARCH;

unsigned long dispatch(HostExceptionReport *r, HostRegistration *reg, HostContext *c, void *d,
                       bool program) {
  if (program && (r->flags & HOST_EH_EXIT_UNWIND)) {
    if (g_signal_focus) {
      HostSetSignalFocus(0);
      g_signal_focus = false;
    }
    return kPass;
  }
  if (r->flags & HOST_EH_UNWINDING) return kPass;
  bool nested = (r->flags & HOST_EH_NESTED_CALL) != 0;
  if (nested && fast_end()) return kPass;
  if (!nested && user_handlers_continue(r, reg, c, d)) return kContinue;

  switch (r->number) {
    case HOST_XCPT_FLOAT_INEXACT:
      if (_Lib_excpt(r, reg, c, d) == kContinue) return kContinue;
      if (signal_dispatch(SIGFPE, _FPE_INEXACT, true)) {
        c->fpu_env[1] &= ~0xFFul;  // resumable: clear the exception flags
        return kContinue;
      }
      exception_report(r, c);
      return kPass;
    case HOST_XCPT_INTEGER_OVERFLOW:
      if (_Lib_excpt(r, reg, c, d) == kContinue) return kContinue;
      if (signal_dispatch(SIGFPE, _FPE_INTOVERFLOW, true)) {
        c->eflags &= ~0x800ul;  // resumable: clear the overflow flag
        return kContinue;
      }
      exception_report(r, c);
      return kPass;
    case HOST_XCPT_SIGNAL: {
      if (_Lib_excpt(r, reg, c, d) == kContinue) return kContinue;
      unsigned long which = r->nparams ? r->params[0] : HOST_SIG_KILL;
      int sig = which == HOST_SIG_INTR ? SIGINT : which == HOST_SIG_BREAK ? SIGBREAK : SIGTERM;
      if (signal_dispatch(sig, 0, true)) return kContinue;
      exception_report(r, c);  // prints nothing for a signal, but ends fast
      return kPass;
    }
  }

  const ExceptionEntry *e = find_entry(r->number);
  if (!e) return kPass;
  if (e->fixups && _Lib_excpt(r, reg, c, d) == kContinue) return kContinue;
  if (e->signal) {
    int code = e->code;
    if (r->number == HOST_XCPT_FLOAT_STACK_CHECK && (c->flags & HOST_CONTEXT_FLOATING_POINT) &&
        (c->fpu_env[1] & 0x200))
      code = _FPE_STACKOVERFLOW;  // C1 set: the stack overflowed
    if (!signal_dispatch(e->signal, code, true)) {
      exception_report(r, c);
      return kPass;
    }
  }
  // A handler that returns from such a signal does not resume the program.
  if (e->report) exception_report(r, c);
  return kPass;
}

}  // namespace
}  // namespace xrun::core

extern "C" unsigned long _Exception(HostExceptionReport *r, HostRegistration *reg,
                                    HostContext *c, void *d) {
  return xrun::core::dispatch(r, reg, c, d, false);
}

extern "C" unsigned long _EXE_Exception(HostExceptionReport *r, HostRegistration *reg,
                                        HostContext *c, void *d) {
  return xrun::core::dispatch(r, reg, c, d, true);
}
