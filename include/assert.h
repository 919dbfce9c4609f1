/* assert.h - diagnostics. Each inclusion defines assert afresh by the
   NDEBUG in force at that point. */
#include <_xrun_defs.h>

#ifndef _ASSERT_H_DECLS
#define _ASSERT_H_DECLS
__XRUN_BEGIN_DECLS
/* Prints the runtime message of a failed assertion, then aborts. */
void _assert(const char *expression, const char *file, int line) __XRUN_NORETURN;
__XRUN_END_DECLS
#endif

#undef assert
#ifdef NDEBUG
#define assert(expression) ((void)0)
#else
#define assert(expression) \
  ((expression) ? (void)0 : _assert(#expression, __FILE__, __LINE__))
#endif

#if !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L && \
    __STDC_VERSION__ < 202311L && !defined(static_assert)
#define static_assert _Static_assert
#endif
