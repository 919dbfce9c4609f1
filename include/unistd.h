/* unistd.h - the POSIX names of the handle and file-system functions.
 *
 * Each is the function of the same name with a leading underscore and
 * behaves as that one does: handles open in text mode unless O_BINARY is
 * given, the open flags and permission bits are the library's own
 * (fcntl.h, sys/stat.h), names handed back begin with "C:\", and dup2
 * returns 0 on success.
 */
#ifndef _UNISTD_H
#define _UNISTD_H

#include <_xrun_defs.h>
#include <sys/types.h>

/* access modes: exists, write, read (X_OK is refused with EINVAL). */
#define F_OK 0
#define X_OK 1
#define W_OK 2
#define R_OK 4

#define STDIN_FILENO  0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

__XRUN_BEGIN_DECLS

int access(const char *path, int mode);
int unlink(const char *path);
int rmdir(const char *path);
int chdir(const char *path);
char *getcwd(char *buf, size_t size);
/* Files have no owner here: every file is user 0, group 0 (st_uid,
   st_gid). Asking for 0 or -1 (leave as it is) succeeds and changes
   nothing; any other owner or group is EPERM. ENOENT for a missing name,
   EBADF for a handle that is not open. */
int chown(const char *path, uid_t owner, gid_t group);
int fchown(int handle, uid_t owner, gid_t group);

ssize_t read(int handle, void *buffer, size_t count);
ssize_t write(int handle, const void *buffer, size_t count);
off_t lseek(int handle, off_t offset, int origin);
int close(int handle);
int dup(int handle);
int dup2(int handle, int target);
int isatty(int handle);

pid_t getpid(void);
/* The size of a memory page, in bytes. */
int getpagesize(void);

/* The options of a command line (getopt.h has getopt_long too). */
extern char *optarg;
extern int optind, opterr, optopt;
int getopt(int argc, char *const argv[], const char *options);

__XRUN_END_DECLS

#endif
