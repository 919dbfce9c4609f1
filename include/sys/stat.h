/* sys/stat.h - the status of a file (_stat, _fstat), its permission bits,
 * and the file-creation mask. */
#ifndef _SYS_STAT_H
#define _SYS_STAT_H

#include <_xrun_defs.h>
#include <sys/types.h>

/* Permission bits: the mode argument of _open, _sopen and _creat when they
   create a file, of _chmod, and the file-creation mask of _umask. A file
   without S_IWRITE is read-only, for every user. */
#define S_IREAD   0x0100
#define S_IWRITE  0x0080
#define S_IEXEC   0x0040

/* The same bits by their POSIX names. Only the owner's bits have a
   meaning here; the others are accepted and have no effect. */
#define S_IRUSR   S_IREAD
#define S_IWUSR   S_IWRITE
#define S_IXUSR   S_IEXEC
#define S_IRWXU   (S_IREAD | S_IWRITE | S_IEXEC)
#define S_IRGRP   0040
#define S_IWGRP   0020
#define S_IXGRP   0010
#define S_IRWXG   0070
#define S_IROTH   0004
#define S_IWOTH   0002
#define S_IXOTH   0001
#define S_IRWXO   0007

/* File types in a status mode. S_IFLNK comes only from lstat; the status
   of a name or handle is never a FIFO, block device or socket (a pipe's
   handle is EBADF), so those three tests never hold. */
#define S_IFMT    0xF000
#define S_IFREG   0x8000
#define S_IFDIR   0x4000
#define S_IFCHR   0x2000
#define S_IFLNK   0xA000
#define S_IFIFO   0x1000
#define S_IFBLK   0x6000
#define S_IFSOCK  0xC000

#define S_ISREG(m)  (((m) & S_IFMT) == S_IFREG)
#define S_ISDIR(m)  (((m) & S_IFMT) == S_IFDIR)
#define S_ISCHR(m)  (((m) & S_IFMT) == S_IFCHR)
#define S_ISLNK(m)  (((m) & S_IFMT) == S_IFLNK)
#define S_ISFIFO(m) (((m) & S_IFMT) == S_IFIFO)
#define S_ISBLK(m)  (((m) & S_IFMT) == S_IFBLK)
#define S_ISSOCK(m) (((m) & S_IFMT) == S_IFSOCK)

/* The status record. Times are universal seconds since 1970; st_ctime is
   the creation time, or the last-write time where the file system keeps
   none (Linux keeps none). st_dev and st_rdev count drives from 0 for A:
   drive C, the only one, is 2. */
struct stat {
  dev_t st_dev;
  ino_t st_ino;             /* 0 */
  unsigned short st_mode;   /* S_IFDIR, S_IFREG or S_IFCHR, and permissions */
  nlink_t st_nlink;         /* 1 */
  uid_t st_uid;             /* 0 */
  gid_t st_gid;             /* 0 */
  dev_t st_rdev;
  off_t st_size;
  time_t st_atime;          /* last access */
  time_t st_mtime;          /* last write */
  time_t st_ctime;
};

__XRUN_BEGIN_DECLS

/* 0, or -1 with errno set (ENOENT for a name that is not there). A
   directory has mode S_IFDIR | 0x1C0; a file S_IFREG with S_IREAD, with
   S_IWRITE unless it is read-only, and with S_IEXEC when its name ends in
   ".com", ".exe" or ".cmd" (any case). */
int _stat(const char *__restrict path, struct stat *__restrict buf);
int stat(const char *__restrict path, struct stat *__restrict buf);
/* The same, except that a symbolic link is reported as itself: mode
   S_IFLNK | 0x1C0, the size of the link, its own times; a link whose
   target is missing is found too. */
int lstat(const char *__restrict path, struct stat *__restrict buf);
/* A disk file, or a character device (mode S_IFCHR, size and times 0);
   a pipe is EBADF. */
int _fstat(int handle, struct stat *buf);
int fstat(int handle, struct stat *buf);

/* Makes a file read-only (S_IREAD) or writable (S_IWRITE or both); any
   other mode is EINVAL. */
int _chmod(const char *path, int mode);
int chmod(const char *path, mode_t mode);
/* Makes an open disk file read-only unless mode holds S_IWRITE (S_IWUSR);
   takes any POSIX mode, as st_mode gives it (type bits and the other
   permission bits are ignored). EBADF for a handle that is not open,
   EINVAL for a device or pipe and for bits beyond 0xFFFF. 0 or -1. */
int fchmod(int handle, mode_t mode);

/* Sets the file-creation mask to S_IWRITE, S_IREAD or both; returns the
   previous mask, or -1. */
int _umask(int mask);
mode_t umask(mode_t mask);

/* Makes a directory; a mode argument is accepted and not used. */
int mkdir(const char *path, ...);

__XRUN_END_DECLS

#endif
