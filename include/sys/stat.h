/* sys/stat.h - permission and file-type bits. */
#ifndef _SYS_STAT_H
#define _SYS_STAT_H

#include <_xrun_defs.h>

/* Permission bits: the mode argument of _open, _sopen and _creat when they
   create a file, and the file-creation mask of _umask. */
#define S_IREAD   0x0100
#define S_IWRITE  0x0080
#define S_IEXEC   0x0040

/* File types in a status mode. */
#define S_IFMT    0xF000
#define S_IFREG   0x8000
#define S_IFDIR   0x4000
#define S_IFCHR   0x2000

__XRUN_BEGIN_DECLS

/* Sets the file-creation mask to S_IWRITE, S_IREAD or both; returns the
   previous mask, or -1. */
int _umask(int mask);

__XRUN_END_DECLS

#endif
