/* search.h - linear search of an array through the caller's comparison
   function, called as compare(key, element). _lsearch appends the key when
   it is missing; the caller provides the room. */
#ifndef _SEARCH_H
#define _SEARCH_H

#include <_xrun_defs.h>

__XRUN_BEGIN_DECLS

void *_lfind(const void *key, const void *base, unsigned int *count,
             unsigned int size, int (*compare)(const void *, const void *));
void *_lsearch(const void *key, void *base, unsigned int *count,
               unsigned int size, int (*compare)(const void *, const void *));

__XRUN_END_DECLS

#endif
