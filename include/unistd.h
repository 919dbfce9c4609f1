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
/* The parent as it is now (1 or a reaper once the parent has ended). */
pid_t getppid(void);
/* The Linux user and group ids the process runs under, real and
   effective. uid_t and gid_t are 16 bits here: an id above 65534 reads as
   65534, as Linux's 16-bit calls give it. Files show no owner (st_uid and
   st_gid are 0), so these ids say who runs the program, not whose files
   are whose. */
uid_t getuid(void);
uid_t geteuid(void);
gid_t getgid(void);
gid_t getegid(void);

/* Sleeping: sleep returns 0, or the whole seconds still to sleep (rounded
   up) when a signal ended it early; usleep returns 0, or -1 with EINTR. */
unsigned sleep(unsigned seconds);
typedef unsigned useconds_t;
int usleep(useconds_t microseconds);

/* A pipe: fds[0] reads what fds[1] writes. Both handles are binary and
   inherited by child programs (fcntl FD_CLOEXEC or O_NOINHERIT through
   _pipe keeps them back). 0, or -1 with EMFILE, ENOMEM or EFAULT. */
int pipe(int fds[2]);

/* System values: the page size, clock ticks a second (1000: times() and
   clock() count milliseconds), the handles a process may open, and the
   processors the process may run on. Any other name: -1 with EINVAL. */
#define _SC_CLK_TCK          2
#define _SC_OPEN_MAX         4
#define _SC_PAGESIZE         30
#define _SC_PAGE_SIZE        _SC_PAGESIZE
#define _SC_NPROCESSORS_CONF 83
#define _SC_NPROCESSORS_ONLN 84
long sysconf(int name);
/* The size of a memory page, in bytes. */
int getpagesize(void);

/* The options of a command line (getopt.h has getopt_long too). */
extern char *optarg;
extern int optind, opterr, optopt;
int getopt(int argc, char *const argv[], const char *options);

__XRUN_END_DECLS

#endif
