/* string.h - memory blocks and strings. */
#ifndef _STRING_H
#define _STRING_H

#include <_xrun_defs.h>

__XRUN_BEGIN_DECLS

void *memcpy(void *__restrict dst, const void *__restrict src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *dst, int c, size_t n);
size_t strlen(const char *s);

__XRUN_END_DECLS

#endif
