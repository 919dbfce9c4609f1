/* io.h - the numbered-handle functions.
 *
 * A handle is the host's own handle number. Handles remember whether they
 * were opened in text mode: text reads drop carriage returns and end at a
 * final Ctrl-Z (0x1A); text writes turn each line feed into a carriage
 * return and a line feed.
 */
#ifndef _IO_H
#define _IO_H

#include <_xrun_defs.h>

/* Sharing values of _sopen (_open and _creat use SH_DENYWR). */
#define SH_DENYRW  0x10  /* deny reading and writing */
#define SH_DENYWR  0x20  /* deny writing */
#define SH_DENYRD  0x30  /* deny reading */
#define SH_DENYNO  0x40  /* deny nothing */

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

__XRUN_BEGIN_DECLS

/* The permission (S_IREAD, S_IWRITE from sys/stat.h) is read only with
   O_CREAT. */
int _open(const char *path, int oflag, ...);
int _sopen(const char *path, int oflag, int shflag, ...);
int _creat(const char *path, int pmode);
int _read(int handle, void *buffer, unsigned int count);
int _write(int handle, const void *buffer, unsigned int count);
long _lseek(int handle, long offset, int origin);
long _tell(int handle);
int __eof(int handle);
long _filelength(int handle);
int _chsize(int handle, long size);
int _close(int handle);
int _dup(int handle);
int _dup2(int handle, int target);
int _setmode(int handle, int mode);
/* A pipe: fds[0] reads what fds[1] writes; mode O_TEXT (the default) or
   O_BINARY, with O_NOINHERIT to keep both handles from child programs
   (size is not used: Linux sizes its pipes). 0, or -1 with EMFILE,
   ENOMEM, EINVAL (another mode bit) or EFAULT. */
int _pipe(int *fds, unsigned size, int mode);
int _isatty(int handle);
int _umask(int mask);

/* Files by name. _access: mode 0 (exists), 2 (write), 4 (read) or 6 (both),
   0 or -1 (ENOENT, EACCES; EINVAL for another mode). _chmod: S_IREAD makes
   the file read-only, S_IWRITE (or both) writable; 0 or -1. _unlink is
   remove (stdio.h): 0 or -1. */
int _access(const char *path, int mode);
int _chmod(const char *path, int mode);
int _unlink(const char *path);

__XRUN_END_DECLS

#endif
