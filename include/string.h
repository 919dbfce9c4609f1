/* string.h - memory blocks and strings. */
#ifndef _STRING_H
#define _STRING_H

#include <_xrun_defs.h>

__XRUN_BEGIN_DECLS

void *memcpy(void *__restrict dst, const void *__restrict src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *dst, int c, size_t n);
size_t strlen(const char *s);

/* Texts of error numbers, in buffers of the calling thread. strerror
   reuses one buffer per thread; _strerror gives the text of errno behind
   "prefix: " with a newline appended, or null if no buffer can be had. */
char *strerror(int number);
char *_strerror(const char *prefix);

__XRUN_END_DECLS

#endif
