/* fcntl.h - the open flags of _open and _sopen, open and fcntl. */
#ifndef _FCNTL_H
#define _FCNTL_H

#include <_xrun_defs.h>

/* Exactly one of the three access values. */
#define O_WRONLY     0x0001
#define O_RDWR       0x0002
#define O_RDONLY     0x0004
#define O_ACCMODE    0x0007

#define O_APPEND     0x0008  /* every write goes to the end of the file */
#define O_NOINHERIT  0x0080  /* child programs do not inherit the handle */
#define O_CREAT      0x0100  /* create the file if it does not exist */
#define O_TRUNC      0x0200  /* truncate an existing file */
#define O_EXCL       0x0400  /* with O_CREAT: fail if the file exists */
#define O_TEXT       0x4000  /* text mode (the default) */
#define O_BINARY     0x8000  /* binary mode */

/* fcntl commands, and the handle flag of F_GETFD and F_SETFD. */
#define F_DUPFD      0  /* a copy at the lowest free handle >= the argument */
#define F_GETFD      1
#define F_SETFD      2
#define F_GETFL      3  /* access, O_APPEND, O_TEXT or O_BINARY, O_NOINHERIT */
#define F_SETFL      4  /* O_APPEND; other bits are ignored */
#define FD_CLOEXEC   1  /* child programs do not inherit the handle */

__XRUN_BEGIN_DECLS

int fcntl(int handle, int command, ...);

/* _open (io.h) under its POSIX name: these flags, text mode unless
   O_BINARY is given, and the permission (S_IREAD, S_IWRITE) read only with
   O_CREAT. */
int open(const char *path, int oflag, ...);

__XRUN_END_DECLS

#endif
