/* guarded_i386.S - the heap's exported entry points: each runs its body
 * (entry.h) with _critlib_except registered, so that a signal arriving
 * while the heap is locked waits until the call has returned. */
#include "core/guard_i386.inc"

XRUN_GUARDED malloc, __xrun_malloc, 1
XRUN_GUARDED calloc, __xrun_calloc, 2
XRUN_GUARDED free, __xrun_free, 1
XRUN_GUARDED realloc, __xrun_realloc, 2
XRUN_GUARDED _heapmin, __xrun_heapmin, 0
XRUN_GUARDED _umalloc, __xrun_umalloc, 2
XRUN_GUARDED _ucalloc, __xrun_ucalloc, 3
XRUN_GUARDED _ucreate, __xrun_ucreate, 6
XRUN_GUARDED _uaddmem, __xrun_uaddmem, 4
XRUN_GUARDED _udefault, __xrun_udefault, 1
XRUN_GUARDED _udestroy, __xrun_udestroy, 2
XRUN_GUARDED _uheapmin, __xrun_uheapmin, 1
XRUN_GUARDED _tmalloc, __xrun_tmalloc, 1
XRUN_GUARDED _tcalloc, __xrun_tcalloc, 2
XRUN_GUARDED _trealloc, __xrun_trealloc, 2
XRUN_GUARDED _tfree, __xrun_tfree, 1
XRUN_GUARDED _theapmin, __xrun_theapmin, 0

        .section .note.GNU-stack,"",@progbits
