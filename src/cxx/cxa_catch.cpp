// cxa_catch.cpp - catch clauses of g++ code: entering and leaving them
// (__cxa_begin_catch, __cxa_end_catch), the per-thread globals, the
// exception being handled, and the ends that a violated throw
// list or noexcept takes.
#include <exception>

#include "core/export.h"
#include "cxx/cxa.h"

namespace xrun::cxx {

void *begin_catch(_Unwind_Exception *u) {
  Globals *g = globals();
  if (!is_native(u->exception_class)) {
    // A foreign exception carries none of our fields; one at a time can be
    // handled, as only its unwinder record is kept.
    if (g->caught) terminate_now();
    g->caught = header_of(u);
    return nullptr;
  }
  CxaException *h = header_of(u);
  int n = h->handlers;
  h->handlers = n < 0 ? 1 - n : n + 1;
  if (g->uncaught) --g->uncaught;
  if (h != g->caught) {
    h->next = g->caught;
    g->caught = h;
  }
  return h->catch_ptr;
}

void end_catch() {
  Globals *g = globals();
  CxaException *h = g->caught;
  if (!h) return;
  if (!is_native(h->unwind.exception_class)) {
    g->caught = nullptr;
    _Unwind_DeleteException(&h->unwind);
    return;
  }
  int n = h->handlers;
  if (n < 0) {
    // Left by a rethrow: the exception goes on.
    if (++n == 0) g->caught = h->next;
    h->handlers = n;
  } else if (--n == 0) {
    g->caught = h->next;
    finish_exception(h);
  } else {
    h->handlers = n;
  }
}

}  // namespace xrun::cxx

using namespace xrun::cxx;

extern "C" {

XRUN_EXPORT void *__cxa_begin_catch(void *u) noexcept {
  return begin_catch((_Unwind_Exception *)u);
}

XRUN_EXPORT void __cxa_end_catch() { end_catch(); }

XRUN_EXPORT void *__cxa_get_globals() noexcept { return globals(); }

XRUN_EXPORT void *__cxa_get_globals_fast() noexcept { return globals(); }

// The catch parameter of the exception (g++ copies it before the clause).
XRUN_EXPORT void *__cxa_get_exception_ptr(void *u) noexcept {
  return is_native(((_Unwind_Exception *)u)->exception_class)
             ? header_of((_Unwind_Exception *)u)->catch_ptr
             : nullptr;
}

XRUN_EXPORT std::type_info *__cxa_current_exception_type() noexcept {
  CxaException *h = globals()->caught;
  if (!h || !is_native(h->unwind.exception_class)) return nullptr;
  return (std::type_info *)h->type;
}

XRUN_EXPORT bool __cxa_uncaught_exception() noexcept { return globals()->uncaught != 0; }

XRUN_EXPORT unsigned int __cxa_uncaught_exceptions() noexcept { return globals()->uncaught; }

// A function's dynamic throw list let nothing through: the
// exception counts as caught, and unexpected runs.
XRUN_EXPORT void __cxa_call_unexpected(void *u) {
  begin_catch((_Unwind_Exception *)u);
  unexpected_now();
}

XRUN_EXPORT void __cxa_call_terminate(void *u) noexcept {
  if (u) begin_catch((_Unwind_Exception *)u);
  terminate_now();
}

}  // extern "C"

bool std::uncaught_exception() noexcept { return globals()->uncaught != 0; }

int std::uncaught_exceptions() noexcept { return (int)globals()->uncaught; }
