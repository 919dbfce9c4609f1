/* guarded_i386.S - setlocale holds the locale lock: it runs with
 * _critlib_except registered, so that a signal arriving meanwhile waits
 * until the call has returned. */
#include "core/guard_i386.inc"

XRUN_GUARDED setlocale, __xrun_setlocale, 2

        .section .note.GNU-stack,"",@progbits
