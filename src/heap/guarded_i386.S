/* guarded_i386.S - the heap's exported entry points: each runs its body
 * (entry.h) with _critlib_except registered, so that a signal arriving
 * while the heap is locked waits until the call has returned. */
#include "core/guard_i386.inc"

XRUN_GUARDED malloc, __xrun_malloc, 1
XRUN_GUARDED calloc, __xrun_calloc, 2
XRUN_GUARDED free, __xrun_free, 1
XRUN_GUARDED realloc, __xrun_realloc, 2
XRUN_GUARDED posix_memalign, __xrun_posix_memalign, 3
XRUN_GUARDED aligned_alloc, __xrun_aligned_alloc, 2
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

XRUN_GUARDED _debug_umalloc, __xrun_debug_umalloc, 4
XRUN_GUARDED _debug_malloc, __xrun_debug_malloc, 3
XRUN_GUARDED _debug_tmalloc, __xrun_debug_tmalloc, 3
XRUN_GUARDED _debug_ucalloc, __xrun_debug_ucalloc, 5
XRUN_GUARDED _debug_calloc, __xrun_debug_calloc, 4
XRUN_GUARDED _debug_tcalloc, __xrun_debug_tcalloc, 4
XRUN_GUARDED _debug_free, __xrun_debug_free, 3
XRUN_GUARDED _debug_tfree, __xrun_debug_tfree, 3
XRUN_GUARDED _debug_realloc, __xrun_debug_realloc, 4
XRUN_GUARDED _debug_trealloc, __xrun_debug_trealloc, 4
XRUN_GUARDED _debug_uheapmin, __xrun_debug_uheapmin, 3
XRUN_GUARDED _debug_heapmin, __xrun_debug_heapmin, 2
XRUN_GUARDED _debug_theapmin, __xrun_debug_theapmin, 2

XRUN_GUARDED __uheap_check, __xrun_uheap_check_at, 3
XRUN_GUARDED _uheap_check, __xrun_uheap_check, 1
XRUN_GUARDED __heap_check, __xrun_heap_check_at, 2
XRUN_GUARDED _heap_check, __xrun_heap_check, 0
XRUN_GUARDED _theap_check, __xrun_theap_check, 0

XRUN_GUARDED __udump_allocated, __xrun_udump_allocated_at, 4
XRUN_GUARDED _udump_allocated, __xrun_udump_allocated, 2
XRUN_GUARDED __udump_allocated_delta, __xrun_udump_allocated_delta_at, 4
XRUN_GUARDED _udump_allocated_delta, __xrun_udump_allocated_delta, 2
XRUN_GUARDED __dump_allocated, __xrun_dump_allocated_at, 3
XRUN_GUARDED _dump_allocated, __xrun_dump_allocated, 1
XRUN_GUARDED __dump_allocated_delta, __xrun_dump_allocated_delta_at, 3
XRUN_GUARDED _dump_allocated_delta, __xrun_dump_allocated_delta, 1
XRUN_GUARDED __tdump_allocated, __xrun_tdump_allocated_at, 3
XRUN_GUARDED _tdump_allocated, __xrun_tdump_allocated, 1
XRUN_GUARDED __tdump_allocated_delta, __xrun_tdump_allocated_delta_at, 3
XRUN_GUARDED _tdump_allocated_delta, __xrun_tdump_allocated_delta, 1

XRUN_GUARDED _uheap_walk, __xrun_uheap_walk, 2
XRUN_GUARDED _heap_walk, __xrun_heap_walk, 1
XRUN_GUARDED _uheapchk, __xrun_uheapchk, 1
XRUN_GUARDED _heapchk, __xrun_heapchk, 0
XRUN_GUARDED _uheapset, __xrun_uheapset, 2
XRUN_GUARDED _heapset, __xrun_heapset, 1
XRUN_GUARDED _ipmd_heap_check, __xrun_ipmd_heap_check, 0

        .section .note.GNU-stack,"",@progbits
