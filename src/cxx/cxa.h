// cxa.h - the exception runtime of g++ code (the C++ ABI): the header in
// front of every thrown object, the per-thread globals, and the internal
// entries that the exported __cxa_ functions and the library share.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <typeinfo>
#include <unwind.h>

#include "cxx/cxx.h"

namespace xrun::cxx {

// The exception classes of the unwinder's record: "XRUNC++" and 0 for a
// thrown object, 1 for a dependent exception (a rethrow of an
// exception_ptr, which refers to its primary exception's object).
inline constexpr _Unwind_Exception_Class kNativeClass = 0x5852554E432B2B00ull;
inline constexpr _Unwind_Exception_Class kDependentClass = kNativeClass | 1;

// Switch values of a search that must end the program, kept in the header
// between the search and the cleanup phase.
inline constexpr int kSwitchTerminate = 0x7FFFFFFF;

struct alignas(16) CxaException {
  const std::type_info *type;
  void (*destructor)(void *);
  CxaException *next;        // the stack of caught exceptions
  int handlers;              // catch clauses running; negative while rethrown
  // What the search phase found, for the cleanup phase.
  int switch_value;
  const unsigned char *throw_list;  // the throw list it violated
  void *catch_ptr;           // what the catch parameter binds to
  uintptr_t landing_pad;
  void *primary;             // a dependent exception's primary object, else null
  volatile unsigned int refs;  // a primary object's references
  _Unwind_Exception unwind;
};
static_assert(sizeof(CxaException) % 16 == 0);

inline CxaException *header_of(void *object) { return (CxaException *)object - 1; }
inline void *object_of(CxaException *h) { return h + 1; }
inline CxaException *header_of(_Unwind_Exception *u) {
  return (CxaException *)((char *)u - offsetof(CxaException, unwind));
}
inline bool is_native(_Unwind_Exception_Class c) { return (c | 1) == kDependentClass; }
// The object that was thrown (for a dependent exception, its primary's).
inline void *thrown_object(CxaException *h) { return h->primary ? h->primary : object_of(h); }

struct Globals {
  CxaException *caught;
  unsigned int uncaught;
};
inline Globals *globals() { return (Globals *)&thread_record()->caught; }

// Storage for a thrown object of `size` bytes behind its header: the heap,
// else a small reserve; ends the program when neither has room.
void *allocate_exception(size_t size);
void free_exception(void *object);
// The same for the header of a dependent exception alone.
CxaException *allocate_dependent();
void free_dependent(CxaException *h);

// Throws a prepared object (__cxa_throw).
[[noreturn]] void throw_exception(void *object, const std::type_info *type,
                                  void (*destructor)(void *));
// Throws a dependent exception (std::rethrow_exception).
[[noreturn]] void throw_dependent(CxaException *d);
// Disposes of an exception that its last catch clause has left.
void finish_exception(CxaException *h);
// A primary object's references (exception_ptr and dependent exceptions).
void add_reference(void *object);
void drop_reference(void *object);

// __cxa_begin_catch and __cxa_end_catch.
void *begin_catch(_Unwind_Exception *u);
void end_catch();

// When the unwinder found no handler: a line on the message handle naming
// the type (null: not a C++ exception), then terminate.
[[noreturn]] void uncaught(_Unwind_Exception *u, const std::type_info *type);

template <class T>
void destroy(void *p) {
  ((T *)p)->~T();
}

}  // namespace xrun::cxx
