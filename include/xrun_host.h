/*
 * xrun_host.h - the host system services that xrunlib is built on.
 *
 * Every service returns 0 for success or a small host error code; handles,
 * identifiers and addresses come back through out-parameters, which are
 * valid only after a 0 result. The services are implemented by the
 * library's own host layer over Linux system calls, and programs may call
 * them directly.
 */
#ifndef _XRUN_HOST_H
#define _XRUN_HOST_H

#ifdef __cplusplus
extern "C" {
#endif
#ifdef _XRUN_BUILDING_LIBRARY
#pragma GCC visibility push(default)
#endif

typedef unsigned long HOSTRC;
typedef unsigned long HEVENT;

/* Host error codes. */
#define HOST_OK                     0
#define HOST_FILE_NOT_FOUND         2
#define HOST_PATH_NOT_FOUND         3
#define HOST_TOO_MANY_OPEN_FILES    4
#define HOST_ACCESS_DENIED          5
#define HOST_INVALID_HANDLE         6
#define HOST_NOT_ENOUGH_MEMORY      8
#define HOST_INVALID_ACCESS         12
#define HOST_SHARING_VIOLATION      32
#define HOST_INVALID_PARAMETER      87
#define HOST_INTERRUPT              95
#define HOST_TOO_MANY_SEMAPHORES    100
#define HOST_OPEN_FAILED            110
#define HOST_INVALID_NAME           123
#define HOST_NO_MORE_THREADS        164
#define HOST_ALREADY_EXISTS         183
#define HOST_DUPLICATE_NAME         285
#define HOST_TOO_MANY_OPENS         291
#define HOST_SEM_NOT_FOUND          187
#define HOST_TIMEOUT                640

/* HostAllocMem / HostSetMem flags. */
#define HOST_PAG_READ      0x0001u
#define HOST_PAG_WRITE     0x0002u
#define HOST_PAG_EXECUTE   0x0004u
#define HOST_PAG_GUARD     0x0008u
#define HOST_PAG_COMMIT    0x0010u
#define HOST_PAG_DECOMMIT  0x0020u
#define HOST_OBJ_TILE      0x0040u
/* Tiled memory lies below this address. */
#define HOST_TILE_LIMIT    0x20000000u

/* HostCreateEvent attribute: the event can be opened by other processes. */
#define HOST_EVENT_SHARED  0x0001u

/* HostExit actions. */
#define HOST_EXIT_THREAD   0u
#define HOST_EXIT_PROCESS  1u

/* HostWaitEvent timeout that never expires. */
#define HOST_WAIT_FOREVER  (-1L)

/* End of an exception-registration chain. */
#define HOST_END_OF_CHAIN  ((void *)0xFFFFFFFF)

/*
 * Thread information block. Every thread has one, and the %fs segment
 * register addresses it, so that the current thread's block, identifier and
 * exception-registration chain are read without a system call.
 */
typedef struct HostThreadInfo {
  void *exc_chain;                 /* head of the exception-registration chain */
  void *stack_base;                /* lowest address of the thread's stack */
  void *stack_end;                 /* address just above the stack */
  struct HostThreadInfo *self;     /* linear address of this block */
  unsigned long tid;               /* thread identifier: 1 for the first thread */
  unsigned long version;           /* layout version of this block */
  /* Library locks the thread holds or waits for. While it is not zero the
     host defers ending the thread at process end, so that no lock is left
     held by a thread that no longer runs. */
  unsigned long lock_depth;
  /* Set by the host when it wants the thread to end once lock_depth is 0. */
  volatile unsigned long exit_pending;
} HostThreadInfo;

#define HOST_TIB_EXC_CHAIN    0
#define HOST_TIB_SELF         12
#define HOST_TIB_TID          16
#define HOST_TIB_LOCK_DEPTH   24
#define HOST_TIB_EXIT_PENDING 28

/* Process information block. */
typedef struct HostProcessInfo {
  unsigned long pid;               /* process identifier */
  unsigned long ppid;              /* parent's process identifier */
  unsigned long module;            /* module handle of the program */
  char *cmdline;                   /* program name, NUL, arguments, NUL, NUL */
  char *environment;               /* "NAME=value" strings, each NUL-ended, then NUL */
  unsigned long status;
  unsigned long type;
  int argc;                        /* the arguments as the program received them */
  char **argv;
  char **envp;
} HostProcessInfo;

/* The calling thread's information block. */
static __inline__ HostThreadInfo *HostCurrentTib(void) {
  HostThreadInfo *t;
  __asm__("movl %%fs:12, %0" : "=r"(t));
  return t;
}

/* The calling thread's identifier, read straight from its block. */
static __inline__ unsigned long HostCurrentTid(void) {
  unsigned long id;
  __asm__ volatile("movl %%fs:16, %0" : "=r"(id));
  return id;
}

/* Memory objects. */
HOSTRC HostAllocMem(void **mem, unsigned long size, unsigned long flags);
HOSTRC HostFreeMem(void *mem);
HOSTRC HostSetMem(void *mem, unsigned long size, unsigned long flags);
/* Named shared memory: the same address in every process that maps it. */
HOSTRC HostAllocSharedMem(void **mem, const char *name, unsigned long size,
                          unsigned long flags);
HOSTRC HostGetNamedSharedMem(void **mem, const char *name, unsigned long flags);

/* Event semaphores: a posted event stays posted until reset and wakes every
   waiter. */
HOSTRC HostCreateEvent(const char *name, HEVENT *event, unsigned long attr,
                       int posted);
HOSTRC HostOpenEvent(const char *name, HEVENT *event);
HOSTRC HostCloseEvent(HEVENT event);
HOSTRC HostPostEvent(HEVENT event);
HOSTRC HostResetEvent(HEVENT event);
HOSTRC HostWaitEvent(HEVENT event, long timeout_ms);

/* Threads and the process. */
typedef void (*HostThreadEntry)(unsigned long param);
/* Not zero once the process has started a second thread (it never goes back
   to zero). Until then a lock private to the process needs no bus lock to
   be taken, which the inline stream paths use. */
extern volatile unsigned char HostThreadsStarted;
HOSTRC HostCreateThread(unsigned long *tid, HostThreadEntry entry,
                        unsigned long param, unsigned long flags,
                        unsigned long stack_size);
void HostExit(unsigned long action, unsigned long result) __attribute__((noreturn));
HOSTRC HostSleep(unsigned long ms);
HOSTRC HostGetInfoBlocks(HostThreadInfo **tib, HostProcessInfo **pib);
HOSTRC HostQuerySysInfo(unsigned long first, unsigned long last, void *buf,
                        unsigned long size);
/* CPU time used, in microseconds: by every thread of the process, and by
   the child programs it has waited for (with the children they waited
   for). */
typedef struct HostProcessTimes {
  unsigned long long user, system;
  unsigned long long children_user, children_system;
} HostProcessTimes;
HOSTRC HostQueryProcessTimes(HostProcessTimes *times);
/* The process's parent as it is now (1 or a reaper once the parent has
   ended), and the real and effective user and group ids it runs under. */
typedef struct HostProcessIds {
  unsigned long ppid;
  unsigned long uid, euid;
  unsigned long gid, egid;
} HostProcessIds;
HOSTRC HostQueryProcessIds(HostProcessIds *ids);
/* The processors the process may run on now (at least 1). */
HOSTRC HostQueryProcessors(unsigned long *online);
/* Returns once every thread of the process has passed a full memory barrier
   (HOST_OK), or a code when the host cannot promise it. The first call
   prepares the process and may take longer. */
HOSTRC HostBarrierThreads(void);

/* System items of HostQuerySysInfo. */
#define HOST_QSV_MAX_PATH_LENGTH  1
#define HOST_QSV_PAGE_SIZE        10
#define HOST_QSV_VERSION_MAJOR    11
#define HOST_QSV_VERSION_MINOR    12
#define HOST_QSV_VERSION_REVISION 13
#define HOST_QSV_MS_COUNT         14
#define HOST_QSV_TIME_LOW         15
#define HOST_QSV_LAST             15

/* ---- The clock. ------------------------------------------------------ */

/* A time zone as the host's clock applies it: the standard offset and,
   when `daylight` is not 0, the daylight-saving rule. A rule day is, for
   week 0, day `day` of the month; for weeks 1 to 4, the first Sunday on
   or after the month's 1st, week - 1 weeks later, plus `day` days; for
   weeks -1 to -4, the last Sunday on or before its last day, -week - 1
   weeks earlier, plus `day` days. Daylight time is shown from start_time
   seconds after standard midnight of the start day to end_time - shift
   standard seconds of the end day (a southern zone's start comes after
   its end in the year); a month outside 1 to 12 or a week outside -4 to
   4 leaves the zone on standard time. */
typedef struct HostZoneRule {
  long offset;       /* seconds west of universal time (standard time) */
  long daylight;
  long start_month, start_week, start_day, start_time;
  long end_month, end_week, end_day, end_time;
  long shift;        /* seconds added while daylight time is shown */
} HostZoneRule;

typedef struct HostDateTime {
  unsigned char hours, minutes, seconds, hundredths;
  unsigned char day, month;   /* 1 to 31, 1 to 12 */
  unsigned short year;        /* four digits */
  unsigned char daylight;     /* 1 while daylight-saving time is shown */
  unsigned char reserved[3];
} HostDateTime;

/* The wall-clock date and time in `zone` (null: universal time). */
HOSTRC HostGetDateTime(HostDateTime *dt, const HostZoneRule *zone);

/* The clocks as counts of seconds and nanoseconds: universal time since
   1 January 1970, and a clock that never goes back (it counts from an
   unspecified start and does not follow changes of the time of day). */
#define HOST_CLOCK_REALTIME   0u
#define HOST_CLOCK_MONOTONIC  1u
typedef struct HostClockValue {
  long long seconds;
  unsigned long nanoseconds;  /* 0 to 999,999,999 */
} HostClockValue;
/* The clock's reading / the smallest step it makes. 87 for another
   clock or a null value. */
HOSTRC HostQueryClock(unsigned long clock, HostClockValue *value);
HOSTRC HostQueryClockResolution(unsigned long clock, HostClockValue *value);
/* Sleeps for `time` (nanoseconds below 1,000,000,000, else 87). 95
   (HOST_INTERRUPT) when a signal cut the sleep short; the time still to
   sleep is then stored in *left (when not null), else zero. */
HOSTRC HostSleepFor(const HostClockValue *time, HostClockValue *left);

/* Ends the calling thread if the host asked it to end while it held locks;
   called when the thread's lock depth has come back to 0. */
void HostExitIfPending(void);

/* ---- Dynamic modules. ------------------------------------------------ */

typedef unsigned long HMODULE;
/* Loads an i386 ELF shared object (built with xrun-cc -shared). A name with
   a directory is taken as it stands ("\" or "/" separate directories); a
   bare name is looked for in each directory of LIBPATH, then in the
   current directory; a name without an extension is also tried with
   ".DLL". A module already loaded is counted and its handle returned. On
   failure `failed` receives the module's name (cut to failed_len): codes 2
   not found, 11 not a loadable module, 127 an import that nothing exports,
   191 not an ELF file, 206 the name is too long. */
HOSTRC HostLoadModule(char *failed, unsigned long failed_len, const char *name,
                      HMODULE *module);
/* The address of the module's export `name` (ordinal must be 0); 127 when
   the module has none of that name. */
HOSTRC HostQueryProcAddr(HMODULE module, unsigned long ordinal, const char *name,
                         void **address);
/* Drops one load; the last runs the module's termination and unmaps it. */
HOSTRC HostFreeModule(HMODULE module);

/* The loaded objects, the program first and then every module, as the
   unwinder and dl_iterate_phdr see them. `base` added to an address of the
   object's program headers gives the address in memory; `phdr` points to
   its 32-bit ELF program headers; `name` is "" for the program. `loads` and
   `frees` count the modules loaded and freed in the process so far. */
typedef struct HostObjectInfo {
  unsigned long base;
  const void *phdr;
  unsigned long phnum;
  const char *name;
  unsigned long long loads;
  unsigned long long frees;
} HostObjectInfo;
/* Calls visit for each loaded object while no module can be loaded or
   freed (visit must not load or free one); stops at the first result other
   than 0 and returns it, or 0. */
int HostForEachObject(int (*visit)(const HostObjectInfo *info, void *arg), void *arg);

/* Handle output: the part of the file services that start-up needs. */
HOSTRC HostWrite(unsigned long handle, const void *buf, unsigned long len,
                 unsigned long *written);

/* Kind of a handle (HostQueryHandleType). */
#define HOST_HANDTYPE_FILE    0
#define HOST_HANDTYPE_DEVICE  1
#define HOST_HANDTYPE_PIPE    2
HOSTRC HostQueryHandleType(unsigned long handle, unsigned long *type,
                           unsigned long *attributes);

/* ---- Files and handles. ---------------------------------------------
 *
 * Handles are the Linux descriptors. The Linux file system is drive C
 * (number 3, the only drive): names given to the host may begin with "C:"
 * and may separate directories with '\' or '/'; names the host hands back
 * begin with "C:" and use '\'. Another drive letter is path not found (3).
 * Names of 260 characters or more are refused (206). Sharing modes hold
 * between the opens of every process on the machine.
 */

/* Host error codes of the file services. */
#define HOST_WRITE_FAULT            29
#define HOST_READ_FAULT             30
#define HOST_GEN_FAILURE            31
#define HOST_LOCK_VIOLATION         33
#define HOST_FILE_EXISTS            80
#define HOST_DEVICE_IN_USE          99
#define HOST_BROKEN_PIPE            109
#define HOST_BUFFER_OVERFLOW        111
#define HOST_DISK_FULL              112
#define HOST_INVALID_TARGET_HANDLE  114
#define HOST_INSUFFICIENT_BUFFER    122
#define HOST_INVALID_LEVEL          124
#define HOST_NEGATIVE_SEEK          131
#define HOST_SEEK_ON_DEVICE         132
#define HOST_FILENAME_EXCED_RANGE   206
#define HOST_INVALID_DRIVE          15
#define HOST_NOT_SAME_DEVICE        17
#define HOST_NO_DATA                232

/* HostOpen open action: what to do when the file exists (low four bits)
   and when it does not (next four). A refused action answers 110. */
#define HOST_ACTION_FAIL_IF_EXISTS    0x00u
#define HOST_ACTION_OPEN_IF_EXISTS    0x01u
#define HOST_ACTION_REPLACE_IF_EXISTS 0x02u
#define HOST_ACTION_FAIL_IF_NEW       0x00u
#define HOST_ACTION_CREATE_IF_NEW     0x10u

/* HostOpen open mode: access, sharing and flags. */
#define HOST_ACCESS_READONLY      0x0000u
#define HOST_ACCESS_WRITEONLY     0x0001u
#define HOST_ACCESS_READWRITE     0x0002u
#define HOST_SHARE_DENYREADWRITE  0x0010u
#define HOST_SHARE_DENYWRITE      0x0020u
#define HOST_SHARE_DENYREAD       0x0030u
#define HOST_SHARE_DENYNONE       0x0040u
#define HOST_MODE_NOINHERIT       0x0080u  /* not inherited by child programs */
#define HOST_MODE_FAIL_ON_ERROR   0x2000u  /* medium errors go to the caller */
#define HOST_MODE_WRITE_THROUGH   0x4000u

/* What HostOpen did. */
#define HOST_FILE_EXISTED   1u
#define HOST_FILE_CREATED   2u
#define HOST_FILE_REPLACED  3u

/* File attributes. */
#define HOST_ATTR_READONLY   0x01u
#define HOST_ATTR_DIRECTORY  0x10u
#define HOST_ATTR_LINK       0x400u  /* a symbolic link (HOST_INFO_LINK only) */
/* HostOpen, when it creates the file: readable and writable by its owner
   alone (else by everyone the process's mask allows). */
#define HOST_ATTR_PRIVATE    0x1000u

/* Information levels. */
#define HOST_INFO_STANDARD   1u   /* HostFileStatus */
#define HOST_INFO_EXACT      2u   /* HostFileStatusExact */
#define HOST_INFO_FULL_NAME  5u   /* HostQueryPathInfo: the full name */
#define HOST_INFO_LINK       6u   /* HostQueryPathInfo: HostFileStatusExact of
                                     the name itself; a symbolic link is not
                                     followed and has HOST_ATTR_LINK */

/* HostSetFilePtr methods. */
#define HOST_SEEK_BEGIN    0u
#define HOST_SEEK_CURRENT  1u
#define HOST_SEEK_END      2u

/* Standard file information. Dates: day in bits 0-4, month in bits 5-8,
   years since 1980 in bits 9-15; times: seconds / 2 in bits 0-4, minutes
   in bits 5-10, hours in bits 11-15, universal time. A pair of zeros is
   "none" (creation, which Linux does not keep) and, when setting, "leave
   as it is". */
typedef struct HostFileStatus {
  unsigned short create_date, create_time;
  unsigned short access_date, access_time;
  unsigned short write_date, write_time;
  unsigned long size;        /* end of data */
  unsigned long alloc;       /* bytes allocated */
  unsigned long attributes;  /* HOST_ATTR_... */
} HostFileStatus;

/* The standard information with the times as the file system keeps them:
   universal seconds since 1970. HOST_TIME_NONE where there is none (the
   creation time, which Linux does not keep) and, when setting, for a time
   to leave as it is. */
#define HOST_TIME_NONE (-0x7FFFFFFFFFFFFFFFll - 1)
typedef struct HostFileStatusExact {
  long long create, access, write;
  unsigned long size;        /* end of data */
  unsigned long alloc;       /* bytes allocated */
  unsigned long attributes;  /* HOST_ATTR_... */
} HostFileStatusExact;

/* Opens or creates a file. size: the size of a new or replaced file;
   attribute: HOST_ATTR_READONLY to create a read-only file; action: what
   was done (HOST_FILE_...); ext_attrs must be null. Codes: 2, 3, 4, 5,
   32 (sharing violation), 110 (the open action refused), 12 or 87 (bad
   mode or action), 206. */
HOSTRC HostOpen(const char *name, unsigned long *handle, unsigned long *action,
                unsigned long size, unsigned long attribute, unsigned long open_action,
                unsigned long open_mode, void *ext_attrs);
HOSTRC HostClose(unsigned long handle);
HOSTRC HostRead(unsigned long handle, void *buf, unsigned long len,
                unsigned long *done);
/* New position out; 131 for a position before the start, 132 on a pipe or
   terminal. */
HOSTRC HostSetFilePtr(unsigned long handle, long offset, unsigned long method,
                      unsigned long *position);
HOSTRC HostSetFileSize(unsigned long handle, unsigned long size);
/* Writes the file's data out to the medium. */
HOSTRC HostFlushBuffers(unsigned long handle);
/* *target 0xFFFFFFFF: a new handle, stored in *target; otherwise the
   handle to make a copy of `handle` (closed first if open). */
HOSTRC HostDupHandle(unsigned long handle, unsigned long *target);
/* A copy of `handle` as the lowest handle not open that is at least
   `lowest`, stored in *target. */
HOSTRC HostDupHandleAbove(unsigned long handle, unsigned long lowest, unsigned long *target);
/* A pipe: bytes written to *write_end are read from *read_end. Both ends
   are opened with `mode`, 0 or HOST_MODE_NOINHERIT. Codes 4 (too many
   handles), 8, 87. */
HOSTRC HostCreatePipe(unsigned long *read_end, unsigned long *write_end, unsigned long mode);
/* Raises (or lowers) the number of handles the process may have open by
   delta; the new number in *max (may be null). 4 when it cannot rise. */
HOSTRC HostSetRelMaxFH(long delta, unsigned long *max);
/* The number of handles the process may have open now, and the most that
   HostSetRelMaxFH can raise it to (either pointer may be null). */
HOSTRC HostQueryMaxFH(unsigned long *current, unsigned long *ceiling);
/* The open mode of a handle: access, sharing (deny none for handles the
   host did not open) and HOST_MODE_NOINHERIT / HOST_MODE_WRITE_THROUGH. */
HOSTRC HostQueryHandleState(unsigned long handle, unsigned long *mode);
/* Sets or clears HOST_MODE_NOINHERIT (the only bit `mode` may hold); 87
   for clearing it on a handle whose open shares its sharing marks with the
   process's other opens of the file (a child would hold the file without
   marks). */
HOSTRC HostSetHandleState(unsigned long handle, unsigned long mode);
HOSTRC HostQueryFileInfo(unsigned long handle, unsigned long level, void *buf,
                         unsigned long size);
HOSTRC HostSetFileInfo(unsigned long handle, unsigned long level, const void *buf,
                       unsigned long size);
/* Level 1: HostFileStatus; level 2: HostFileStatusExact (both also for
   HostQueryFileInfo and HostSetFileInfo); level 5: the full name
   ("C:\..."), 111 when the buffer cannot hold it; level 6 (query only):
   level 2 of a symbolic link itself. */
HOSTRC HostQueryPathInfo(const char *name, unsigned long level, void *buf,
                         unsigned long size);
HOSTRC HostSetPathInfo(const char *name, unsigned long level, const void *buf,
                       unsigned long size, unsigned long flags);
/* Deletes a file at once (no copy is kept for recovery). Codes: 2, 3, 5
   (a directory, or no right to), 206. Linux lets an open file be
   deleted, so an open never stands in the way. */
HOSTRC HostForceDelete(const char *name);
/* Deletes a file. A read-only file is not deleted (5), whoever asks; nor
   is a directory (5). Codes as for HostForceDelete. */
HOSTRC HostDelete(const char *name);
/* Gives a file or directory a new name, in another directory too. An
   existing target is never replaced (5). Codes: 2, 3, 5, 17 (the names
   are on different drives, or Linux cannot move between the two places),
   206. */
HOSTRC HostMove(const char *old_name, const char *new_name);
/* Makes a directory (ext_attrs must be null) / removes an empty one.
   Codes: 3 (no such directory or path), 5 (the name exists, the directory
   is not empty or may not be changed), 206. */
HOSTRC HostCreateDir(const char *name, void *ext_attrs);
/* Makes a directory only its owner may use. Codes: 80 (the name exists),
   3 (no such path), 5 (access denied), 206. */
HOSTRC HostCreatePrivateDir(const char *name);
HOSTRC HostDeleteDir(const char *name);

/* ---- Current drive and directory. ---- */
/* Makes a directory the current one. Codes: 2, 3, 5, 206. */
HOSTRC HostSetCurrentDir(const char *name);
/* The current directory of a drive (0: the current drive) without the
   drive and the leading backslash: "dir\sub", "" at the root. *length:
   the buffer's size in, the bytes the name needs with its NUL out; 111
   when it does not fit (nothing is stored), 15 for a drive other than C. */
HOSTRC HostQueryCurrentDir(unsigned long drive, char *buf, unsigned long *length);
/* The current drive (1 = A; always 3, C) and the map of drives that exist
   (bit 0 = A). */
HOSTRC HostQueryCurrentDrive(unsigned long *drive, unsigned long *map);
/* Makes a drive the current one: 15 for any drive but C (3). */
HOSTRC HostSetCurrentDrive(unsigned long drive);

/* ---- Finding files. ---- */
#define HOST_NO_MORE_FILES      18
#define HOST_HDIR_SYSTEM        1u   /* the process's reusable search handle */
#define HOST_SEARCH_CUR_DIRECTORY  0x01u  /* the current directory first */
#define HOST_SEARCH_IGNORENETERRS  0x04u  /* (no network drives here) */

/* One entry found by HostFindFirst (level 1): the standard information,
   then the name's length and the name with its NUL. `next` is the offset
   of the following entry (0 for the last). */
typedef struct HostFindRecord {
  unsigned long next;
  unsigned short create_date, create_time;
  unsigned short access_date, access_time;
  unsigned short write_date, write_time;
  unsigned long size;
  unsigned long alloc;
  unsigned long attributes;
  unsigned char name_length;
  char name[1];
} HostFindRecord;

/* Finds the entries matching a name whose last part may hold the wildcards
   '*' and '?'. *handle must be HOST_HDIR_SYSTEM; attributes: 0 for normal
   files, HOST_ATTR_DIRECTORY to take directories as well; *count: at most
   that many entries in, the number stored out. Codes: 3 (no such
   directory), 18 (nothing matches), 111 (not even one entry fits), 124,
   206. */
HOSTRC HostFindFirst(const char *name, unsigned long *handle, unsigned long attributes,
                     void *buf, unsigned long length, unsigned long *count,
                     unsigned long level);
/* Reading a directory, every entry in the order the host keeps them, "."
   and ".." included. HostOpenDir: codes 3 (no such path), 267 (the name
   is not a directory), 4, 5, 206. HostReadDir fills buf with records
   (each `length` bytes long, 4-byte aligned) and stores the bytes used;
   0 bytes at the end of the directory. Codes: 6, 111 (buf cannot hold the
   next entry; 300 bytes always can). HostRewindDir starts again from the
   first entry. */
#define HOST_DIRECTORY_EXPECTED 267
#define HOST_DIR_ENTRY_MAX      300
typedef struct HostDirRecord {
  unsigned short length;      /* bytes from this record to the next */
  unsigned char type;         /* HOST_DT_... */
  unsigned char name_length;
  unsigned long ino_low, ino_high;  /* the file's serial number */
  char name[1];               /* with its NUL */
} HostDirRecord;
#define HOST_DT_UNKNOWN 0u
#define HOST_DT_FILE    1u
#define HOST_DT_DIR     2u
#define HOST_DT_OTHER   3u    /* device, pipe, socket, link */
HOSTRC HostOpenDir(const char *name, unsigned long *handle);
HOSTRC HostReadDir(unsigned long handle, void *buf, unsigned long length,
                   unsigned long *bytes);
HOSTRC HostRewindDir(unsigned long handle);
HOSTRC HostCloseDir(unsigned long handle);

/* Looks for a normal file of the given name in the directories of `list`
   (separated by ';', or by ':' as in a Linux PATH, a drive's colon
   excepted; empty ones are passed over), after the current
   directory with HOST_SEARCH_CUR_DIRECTORY, and stores its full name
   ("C:\..."). A name with a directory part is looked for as it stands.
   Codes: 2 (not found), 87 (unknown flags), 111 (the buffer cannot hold
   the full name), 206. */
HOSTRC HostSearchPath(unsigned long flags, const char *list, const char *name,
                      char *buf, unsigned long length);
/* ---- end of files and handles. -------------------------------------- */

/* Numbered messages: copies message `number` of the message file `file`
   into buf (at most `room` bytes, not NUL-terminated), with %1 .. %9
   replaced by the inserts, and stores its length. The file is looked for
   in each directory of DPATH, or else in the library's data directory.
   Codes: 2 no such file, 316 the text does not fit (the part that fits is
   there), 317 no such message, 318 the file cannot be read, 319 the file
   is not a message file. */
HOSTRC HostGetMessage(const char *const *inserts, unsigned long count, char *buf,
                      unsigned long room, unsigned long number, const char *file,
                      unsigned long *length);
#define HOST_MR_MID_NOT_FOUND     317
#define HOST_MR_INSUFFICIENT_ROOM 316
#define HOST_MR_UN_ACCESS         318
#define HOST_MR_UN_PERFORM        319

/* ---- Exceptions. ---------------------------------------------------- */

/* Exception numbers raised by the host. */
#define HOST_XCPT_GUARD_PAGE          0x80000001u
#define HOST_XCPT_UNABLE_TO_GROW_STACK 0x80010001u
#define HOST_XCPT_ACCESS_VIOLATION    0xC0000005u
#define HOST_XCPT_IN_PAGE_ERROR       0xC0000006u
#define HOST_XCPT_ILLEGAL_INSTRUCTION 0xC000001Cu
#define HOST_XCPT_INVALID_LOCK_SEQUENCE 0xC000001Du
#define HOST_XCPT_NONCONTINUABLE      0xC0000024u
#define HOST_XCPT_INVALID_DISPOSITION 0xC0000025u
#define HOST_XCPT_UNWIND              0xC0000026u
#define HOST_XCPT_BAD_STACK           0xC0000027u
#define HOST_XCPT_INVALID_UNWIND_TARGET 0xC0000028u
#define HOST_XCPT_ARRAY_BOUNDS        0xC0000093u
#define HOST_XCPT_FLOAT_DENORMAL      0xC0000094u
#define HOST_XCPT_FLOAT_DIVIDE_BY_ZERO 0xC0000095u
#define HOST_XCPT_FLOAT_INEXACT       0xC0000096u
#define HOST_XCPT_FLOAT_INVALID       0xC0000097u
#define HOST_XCPT_FLOAT_OVERFLOW      0xC0000098u
#define HOST_XCPT_FLOAT_STACK_CHECK   0xC0000099u
#define HOST_XCPT_FLOAT_UNDERFLOW     0xC000009Au
#define HOST_XCPT_INTEGER_DIVIDE_BY_ZERO 0xC000009Bu
#define HOST_XCPT_INTEGER_OVERFLOW    0xC000009Cu
#define HOST_XCPT_PRIVILEGED_INSTRUCTION 0xC000009Du
#define HOST_XCPT_DATATYPE_MISALIGNMENT 0xC000009Eu
#define HOST_XCPT_BREAKPOINT          0xC000009Fu
#define HOST_XCPT_SINGLE_STEP         0xC00000A0u
#define HOST_XCPT_PROCESS_TERMINATE   0xC0010001u
#define HOST_XCPT_ASYNC_PROCESS_TERMINATE 0xC0010002u
#define HOST_XCPT_SIGNAL              0xC0010003u

/* First parameter of HOST_XCPT_SIGNAL, and HostAckSignal's argument. */
#define HOST_SIG_INTR   1  /* interrupt (Ctrl-C, SIGINT) */
#define HOST_SIG_KILL   3  /* kill (SIGTERM) */
#define HOST_SIG_BREAK  4  /* break (Ctrl-Break, SIGQUIT) */

/* Report flags. */
#define HOST_EH_NONCONTINUABLE 0x01u
#define HOST_EH_UNWINDING      0x02u
#define HOST_EH_EXIT_UNWIND    0x04u
#define HOST_EH_STACK_INVALID  0x08u
#define HOST_EH_NESTED_CALL    0x10u

/* Handler results. */
#define HOST_XCPT_CONTINUE_SEARCH    0x00000000ul
#define HOST_XCPT_CONTINUE_EXECUTION 0xFFFFFFFFul

#define HOST_EXCEPTION_MAXPARAMS 4

typedef struct HostExceptionReport {
  unsigned long number;
  unsigned long flags;
  struct HostExceptionReport *nested;   /* report being handled when this one arose */
  void *address;                        /* where it arose */
  unsigned long nparams;
  unsigned long params[HOST_EXCEPTION_MAXPARAMS];
} HostExceptionReport;

/* Which parts of a context record are valid. */
#define HOST_CONTEXT_CONTROL        0x1u   /* ebp, eip, cs, eflags, esp, ss */
#define HOST_CONTEXT_INTEGER        0x2u   /* edi, esi, eax, ebx, ecx, edx */
#define HOST_CONTEXT_SEGMENTS       0x4u   /* gs, fs, es, ds */
#define HOST_CONTEXT_FLOATING_POINT 0x8u   /* the x87 environment and registers */

typedef struct HostContext {
  unsigned long flags;
  /* x87 environment: control, status, tag, instruction offset, instruction
     selector (opcode in the high half), operand offset, operand selector */
  unsigned long fpu_env[7];
  unsigned char fpu_regs[80];           /* ST(0) .. ST(7), 10 bytes each */
  unsigned long gs, fs, es, ds;
  unsigned long edi, esi, eax, ebx, ecx, edx;
  unsigned long ebp, eip, cs, eflags, esp, ss;
} HostContext;

struct HostRegistration;
typedef unsigned long (*HostExceptionHandler)(HostExceptionReport *report,
                                              struct HostRegistration *registration,
                                              HostContext *context, void *dispatcher);

/* Blocking calls that a signal may abandon. The caller marks the start
   with HostBeginBlockingCall; a handler that would abandon the call asks
   HostBlockingCallDone, with the context the signal interrupted, whether
   the call has already returned its result (a HostRead that has taken
   bytes from the file), which must then be kept. */
void HostBeginBlockingCall(void);
int HostBlockingCallDone(const HostContext *context);

/* Registration record, on the registering function's stack. */
typedef struct HostRegistration {
  struct HostRegistration *prev;
  HostExceptionHandler handler;
} HostRegistration;

/* Pushes a registration on the calling thread's chain, or takes it off. */
HOSTRC HostSetExceptionHandler(HostRegistration *registration);
HOSTRC HostUnsetExceptionHandler(HostRegistration *registration);
/* Dispatches a report on the calling thread's chain. Returns when a handler
   continued execution, or when nobody handled an exception that the program
   raised itself; a signal or termination exception that nobody handles ends
   the process. */
HOSTRC HostRaiseException(HostExceptionReport *report);
/* Calls, with the unwind flag, every handler registered after `target`
   (all of them for HOST_END_OF_CHAIN: the exit unwind), removes them and
   goes on at `resume` with the caller's registers, as if the call had
   returned there (or returns normally when `resume` is null). A null
   report stands for a plain unwind report. Returns an error, without
   resuming, when `target` is not on the chain. */
HOSTRC HostUnwindException(HostRegistration *target, void *resume,
                           HostExceptionReport *report);
/* Lets the next console signal of this kind be delivered. */
HOSTRC HostAckSignal(unsigned long signal);
/* 1: this process takes the console signals; 0: it lets them go. */
HOSTRC HostSetSignalFocus(unsigned long on);

/* ---- Code pages and double-byte ranges. ------------------------------
 *
 * The host's code page in force is set for the process by the environment
 * variable XRUN_CODEPAGE (a decimal number, read once, when the process
 * first asks); without it, or with a value that is not a number from 1 to
 * 65535, it is 850.
 */

/* The code pages of the process: the one in force first, then the others
   prepared for it (none here); `length` is the buffer's size in bytes and
   *returned the bytes stored. 111 when not even one fits. */
HOSTRC HostQueryCodePage(unsigned long length, unsigned long *codepages,
                         unsigned long *returned);
/* The double-byte lead-byte ranges of a code page (0: the one in force)
   for a country (0: the current one; the ranges depend only on the code
   page): pairs of first and last lead byte, ending with a pair of zeros.
   A single-byte code page gives the zero pair alone. 111 when the buffer
   cannot hold the pairs and the end; 87 for a code page the host does not
   know. */
HOSTRC HostQueryDbcsEnv(unsigned long length, unsigned long country,
                        unsigned long codepage, unsigned char *buffer);
/* ---- end of code pages. --------------------------------------------- */

/* ---- Child programs. -------------------------------------------------
 *
 * Children are Linux programs. The program name is a host name; a name
 * "X.EXE" (any case) that is not a file is run as "X", since programs on
 * this host carry no extension ("X.EXE" wins when both exist). The child's
 * argument vector is argument 0 of the block, then the rest of the block
 * cut at every blank (so that arguments joined with one blank come back as
 * they were; a run of blanks gives empty arguments); its environment is
 * the block's strings (a null block: the environment the process started
 * with). The child gets the process's handles that are not marked
 * HOST_MODE_NOINHERIT, every signal at its default action and none
 * blocked.
 */

/* HostExecProgram flags. */
#define HOST_EXEC_SYNC         0u  /* run the child and wait for its end */
#define HOST_EXEC_ASYNCRESULT  2u  /* start it; its end is kept for HostWaitChild */

/* Host error codes of the child-program services. */
#define HOST_BAD_FORMAT         11   /* not a program */
#define HOST_NO_PROC_SLOTS      89   /* no process can be started now */
#define HOST_NO_CHILDREN        128  /* no child to wait for */
#define HOST_NO_SUCH_CHILD      184  /* that process is not a child */
#define HOST_NOT_EXECUTABLE     191  /* the file is not an executable */
#define HOST_FOREIGN_PROGRAM    192  /* a program of another kind (not given here) */

/* End of a child: termination 0 for a normal end, with the exit code
   (0 .. 255) in result; otherwise the low byte of the Linux wait status
   (the signal that ended the child, plus 0x80 when it left a core image).
   HostExecProgram with HOST_EXEC_ASYNCRESULT stores the child's process
   identifier in termination instead. */
typedef struct HostResultCodes {
  unsigned long termination;
  unsigned long result;
} HostResultCodes;

/* Runs program `name` with the argument block `args` (argument 0, NUL,
   the arguments, NUL, NUL; null: the name alone) and the environment
   block `env` (strings, each NUL-ended, then NUL). On failure `failed`
   receives the name (cut to failed_len). Codes: 2, 3, 5 (a directory, or
   no right to run it), 8, 87 (bad flags or arguments), 89, 191 (not an
   executable: no execute permission at all, or a format Linux does not
   run), 206. */
HOSTRC HostExecProgram(char *failed, unsigned long failed_len, unsigned long flags,
                       const char *args, const char *env, HostResultCodes *result,
                       const char *name);

/* HostExecProgram with the child's standard handles 0, 1 and 2 taken
   from std_handles[0..2] (HOST_SAME_HANDLE: the process's own); the handles
   named may be marked HOST_MODE_NOINHERIT: the child gets them as its
   standard handles all the same, and no other copy of them. Code 6 for
   a handle that is not open. */
#define HOST_SAME_HANDLE 0xFFFFFFFFul
HOSTRC HostExecProgramStd(char *failed, unsigned long failed_len, unsigned long flags,
                          const char *args, const char *env, HostResultCodes *result,
                          const char *name, const unsigned long std_handles[3]);

/* HostWaitChild actions and options. */
#define HOST_WAIT_CHILD      0u  /* that child */
#define HOST_WAIT_TREE       1u  /* that child and its descendants (here: the child) */
#define HOST_WAIT_BLOCK      0u  /* wait until a child ends */
#define HOST_WAIT_NOBLOCK    1u  /* HOST_TIMEOUT when none has ended yet */

/* Waits for the end of child `pid` (0: any child started with
   HOST_EXEC_ASYNCRESULT) and collects it: its end in *result, its
   identifier in *ended. Codes: 87, 128, 184, 640 (HOST_WAIT_NOBLOCK and
   nothing ended). */
HOSTRC HostWaitChild(unsigned long action, unsigned long option, HostResultCodes *result,
                     unsigned long *ended, unsigned long pid);

/* ---- Console: keyboard and screen. -----------------------------------
 *
 * The console is the process's controlling terminal (/dev/tty); handle 0
 * is the only keyboard and screen. Keys are read without echo and without
 * line editing; while a key is awaited, the terminal's interrupt
 * characters are keys too (Ctrl-C is 3, Enter is 13). Keys that arrive as
 * escape sequences (cursor, editing and function keys, with Shift, Ctrl
 * or Alt, and Alt with a letter or digit) become extended keystrokes: the
 * character code 0 or 0xE0 with the key's scan code. A lone Escape is 27.
 * From the first keyboard service until the program reads a terminal
 * through HostRead, starts a child or ends, the terminal holds keys back
 * unechoed; its own modes are then restored, also when a signal or a fault
 * ends the program. Without a terminal every service answers
 * HOST_NO_CONSOLE.
 */
#define HOST_NO_CONSOLE     HOST_INVALID_HANDLE

/* Keystroke record. */
typedef struct HostKeyInfo {
  unsigned char chr;        /* character code; 0 or 0xE0 for an extended key */
  unsigned char scan;       /* scan code (extended keys; 0 otherwise) */
  unsigned char status;     /* HOST_KEY_... */
  unsigned char reserved;
} HostKeyInfo;
#define HOST_KEY_EXTENDED  0x02u  /* an extended keystroke */
#define HOST_KEY_COMPLETE  0x40u  /* a complete keystroke is present */

/* HostKbdCharIn and HostKbdStringIn wait modes. */
#define HOST_KBD_WAIT      0u
#define HOST_KBD_NOWAIT    1u

/* Line length record of HostKbdStringIn. */
typedef struct HostLineLength {
  unsigned short max;       /* at most this many characters (in) */
  unsigned short count;     /* characters stored (out) */
} HostLineLength;

/* The next keystroke, waiting for one (HOST_KBD_WAIT) or not (status 0
   when none is there). 95 when a handled signal arrived while waiting. */
HOSTRC HostKbdCharIn(HostKeyInfo *key, unsigned long wait, unsigned long kbd);
/* The next keystroke without taking it; status 0 when none is there. */
HOSTRC HostKbdPeek(HostKeyInfo *key, unsigned long kbd);
/* Reads one line, echoed and edited (Backspace, the terminal's erase
   character and DEL erase one character, the line-kill character the
   line); Enter ends it and is not stored. Signals from the keyboard stay
   signals here. 95 as for HostKbdCharIn. */
HOSTRC HostKbdStringIn(char *buf, HostLineLength *length, unsigned long wait,
                       unsigned long kbd);
/* Writes the bytes to the screen as they are. */
HOSTRC HostVioWriteTty(const char *text, unsigned long len, unsigned long vio);

#ifdef _XRUN_BUILDING_LIBRARY
#pragma GCC visibility pop
#endif
#ifdef __cplusplus
}
#endif

#endif
