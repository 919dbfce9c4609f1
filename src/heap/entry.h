// entry.h - the bodies of the heap's exported functions. The exported
// names themselves (guarded_i386.S) run these with _critlib_except
// registered; the library's own callers use these names directly.
#pragma once

#include <malloc.h>

extern "C" {
void *__xrun_malloc(size_t n);
void *__xrun_calloc(size_t count, size_t size);
void __xrun_free(void *p);
void *__xrun_realloc(void *p, size_t n);
int __xrun_posix_memalign(void **out, size_t align, size_t n);
void *__xrun_aligned_alloc(size_t align, size_t n);
int __xrun_heapmin(void);
void *__xrun_umalloc(Heap_t h, size_t n);
void *__xrun_ucalloc(Heap_t h, size_t count, size_t size);
Heap_t __xrun_ucreate(void *block, size_t size, int clean, int memtype,
                      void *(*getmore)(Heap_t, size_t *, int *),
                      void (*release)(Heap_t, void *, size_t));
Heap_t __xrun_uaddmem(Heap_t h, void *block, size_t size, int clean);
Heap_t __xrun_udefault(Heap_t h);
int __xrun_udestroy(Heap_t h, int force);
int __xrun_uheapmin(Heap_t h);
void *__xrun_tmalloc(size_t n);
void *__xrun_tcalloc(size_t count, size_t size);
void *__xrun_trealloc(void *p, size_t n);
void __xrun_tfree(void *p);
int __xrun_theapmin(void);

void *__xrun_debug_umalloc(Heap_t h, size_t n, const char *file, size_t line);
void *__xrun_debug_malloc(size_t n, const char *file, size_t line);
void *__xrun_debug_tmalloc(size_t n, const char *file, size_t line);
void *__xrun_debug_ucalloc(Heap_t h, size_t count, size_t size, const char *file, size_t line);
void *__xrun_debug_calloc(size_t count, size_t size, const char *file, size_t line);
void *__xrun_debug_tcalloc(size_t count, size_t size, const char *file, size_t line);
void __xrun_debug_free(void *p, const char *file, size_t line);
void __xrun_debug_tfree(void *p, const char *file, size_t line);
void *__xrun_debug_realloc(void *p, size_t n, const char *file, size_t line);
void *__xrun_debug_trealloc(void *p, size_t n, const char *file, size_t line);
int __xrun_debug_uheapmin(Heap_t h, const char *file, size_t line);
int __xrun_debug_heapmin(const char *file, size_t line);
int __xrun_debug_theapmin(const char *file, size_t line);

void __xrun_uheap_check_at(Heap_t h, const char *file, size_t line);
void __xrun_uheap_check(Heap_t h);
void __xrun_heap_check_at(const char *file, size_t line);
void __xrun_heap_check(void);
void __xrun_theap_check(void);

void __xrun_udump_allocated_at(Heap_t h, int n, const char *file, size_t line);
void __xrun_udump_allocated(Heap_t h, int n);
void __xrun_udump_allocated_delta_at(Heap_t h, int n, const char *file, size_t line);
void __xrun_udump_allocated_delta(Heap_t h, int n);
void __xrun_dump_allocated_at(int n, const char *file, size_t line);
void __xrun_dump_allocated(int n);
void __xrun_dump_allocated_delta_at(int n, const char *file, size_t line);
void __xrun_dump_allocated_delta(int n);
void __xrun_tdump_allocated_at(int n, const char *file, size_t line);
void __xrun_tdump_allocated(int n);
void __xrun_tdump_allocated_delta_at(int n, const char *file, size_t line);
void __xrun_tdump_allocated_delta(int n);

int __xrun_uheap_walk(Heap_t h, int (*cb)(const void *, size_t, int, int, const char *, size_t));
int __xrun_heap_walk(int (*cb)(const void *, size_t, int, int, const char *, size_t));
int __xrun_uheapchk(Heap_t h);
int __xrun_heapchk(void);
int __xrun_uheapset(Heap_t h, unsigned fill);
int __xrun_heapset(unsigned fill);
unsigned long *__xrun_ipmd_heap_check(void);
}
