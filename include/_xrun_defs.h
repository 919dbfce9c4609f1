/* _xrun_defs.h - definitions shared by the public headers. */
#ifndef __XRUN_DEFS_H
#define __XRUN_DEFS_H

#ifdef __cplusplus
#define __XRUN_BEGIN_DECLS extern "C" {
#define __XRUN_END_DECLS }
#define __XRUN_NOTHROW throw()
#else
#define __XRUN_BEGIN_DECLS
#define __XRUN_END_DECLS
#define __XRUN_NOTHROW
#endif

#define __XRUN_NORETURN __attribute__((__noreturn__))

#ifndef __XRUN_SIZE_T
#define __XRUN_SIZE_T
typedef __SIZE_TYPE__ size_t;
#endif

#ifndef NULL
#ifdef __cplusplus
#define NULL nullptr
#else
#define NULL ((void *)0)
#endif
#endif

#endif
