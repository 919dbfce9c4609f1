// linux.h - Linux i386 system-call numbers, constants and structures used by
// the host layer. Nothing outside src/host includes this file.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace xrun::host::linux {

// System-call numbers (i386).
enum : long {
  SYS_exit = 1,
  SYS_fork = 2,
  SYS_read = 3,
  SYS_write = 4,
  SYS_open = 5,
  SYS_close = 6,
  SYS_unlink = 10,
  SYS_chdir = 12,
  SYS_execve = 11,
  SYS_chmod = 15,
  SYS_getpid = 20,
  SYS_alarm = 27,
  SYS_getrusage = 77,
  SYS_kill = 37,
  SYS_rename = 38,
  SYS_mkdir = 39,
  SYS_rmdir = 40,
  SYS_dup = 41,
  SYS_ioctl = 54,
  SYS_dup2 = 63,
  SYS_getppid = 64,
  SYS_wait4 = 114,
  SYS_nanosleep = 162,
  SYS_poll = 168,
  SYS_getuid32 = 199,
  SYS_getgid32 = 200,
  SYS_geteuid32 = 201,
  SYS_getegid32 = 202,
  SYS_sched_getaffinity = 242,
  SYS_clock_getres = 266,
  SYS_pipe2 = 331,
  SYS_clock_getres_time64 = 406,
  SYS_set_tid_address = 258,
  SYS_clock_gettime = 265,
  SYS_munmap = 91,
  SYS_ftruncate = 93,
  SYS_fchmod = 94,
  SYS_fsync = 118,
  SYS_llseek = 140,
  SYS_flock = 143,
  SYS_sched_yield = 158,
  SYS_getcwd = 183,
  SYS_ftruncate64 = 194,
  SYS_stat64 = 195,
  SYS_lstat64 = 196,
  SYS_fstat64 = 197,
  SYS_clone = 120,
  SYS_mprotect = 125,
  SYS_rt_sigreturn = 173,
  SYS_rt_sigaction = 174,
  SYS_rt_sigprocmask = 175,
  SYS_sigaltstack = 186,
  SYS_mmap2 = 192,
  SYS_madvise = 219,
  SYS_getdents64 = 220,
  SYS_fcntl64 = 221,
  SYS_gettid = 224,
  SYS_futex = 240,
  SYS_set_thread_area = 243,
  SYS_exit_group = 252,
  SYS_tgkill = 270,
  SYS_openat = 295,
  SYS_fstatat64 = 300,
  SYS_prlimit64 = 340,
  SYS_renameat2 = 353,
  SYS_clock_gettime64 = 403,
  SYS_clock_nanosleep_time64 = 407,
  SYS_utimensat_time64 = 412,
  SYS_futex_time64 = 422,
};

// Error numbers returned (negated) by system calls.
enum : long {
  E_PERM = 1, E_NOENT = 2, E_INTR = 4, E_IO = 5, E_NXIO = 6, E_BADF = 9,
  E_AGAIN = 11, E_NOMEM = 12, E_ACCES = 13, E_FAULT = 14, E_BUSY = 16,
  E_EXIST = 17, E_NODEV = 19, E_NOTDIR = 20, E_ISDIR = 21, E_INVAL = 22,
  E_NFILE = 23, E_MFILE = 24, E_TXTBSY = 26, E_FBIG = 27, E_NOSPC = 28,
  E_SPIPE = 29, E_ROFS = 30, E_PIPE = 32, E_NAMETOOLONG = 36, E_NOLCK = 37,
  E_LOOP = 40, E_OVERFLOW = 75, E_OPNOTSUPP = 95, E_TIMEDOUT = 110,
  E_DQUOT = 122, E_2BIG = 7, E_NOEXEC = 8, E_CHILD = 10, E_SRCH = 3,
  E_LIBBAD = 80, E_XDEV = 18, E_NOSYS = 38, E_NOTEMPTY = 39,
};

// mmap
enum : unsigned long {
  PROT_NONE = 0, PROT_READ = 1, PROT_WRITE = 2, PROT_EXEC = 4,
  MAP_SHARED = 0x01, MAP_PRIVATE = 0x02, MAP_FIXED = 0x10,
  MAP_ANONYMOUS = 0x20, MAP_NORESERVE = 0x4000,
  MAP_FIXED_NOREPLACE = 0x100000,
  MADV_DONTNEED = 4,
};

// open
enum : unsigned long {
  O_RDONLY = 0, O_WRONLY = 1, O_RDWR = 2, O_ACCMODE = 3, O_CREAT = 0100,
  O_EXCL = 0200, O_NOCTTY = 0400, O_TRUNC = 01000, O_APPEND = 02000,
  O_NONBLOCK = 04000, O_DSYNC = 010000, O_LARGEFILE = 0100000,
  O_DIRECTORY = 0200000, O_NOFOLLOW = 0400000, O_CLOEXEC = 02000000,
};

// fcntl, flock, prlimit64 and the *at calls
enum : unsigned long {
  F_DUPFD = 0, F_GETFD = 1, F_SETFD = 2, F_GETFL = 3, FD_CLOEXEC = 1,
  F_OFD_GETLK = 36, F_OFD_SETLK = 37,
  F_RDLCK = 0, F_WRLCK = 1, F_UNLCK = 2,
  LOCK_EX = 2, LOCK_UN = 8,
  RLIMIT_NOFILE = 7,
  AT_FDCWD = (unsigned long)-100,
  RENAME_NOREPLACE = 1,
};

// clone
enum : unsigned long {
  CLONE_VM = 0x100, CLONE_FS = 0x200, CLONE_FILES = 0x400,
  CLONE_SIGHAND = 0x800, CLONE_THREAD = 0x10000, CLONE_SYSVSEM = 0x40000,
  CLONE_SETTLS = 0x80000, CLONE_PARENT_SETTID = 0x100000,
  CLONE_CHILD_CLEARTID = 0x200000,
};

// futex
enum : int {
  FUTEX_WAIT = 0, FUTEX_WAKE = 1, FUTEX_WAIT_BITSET = 9,
  FUTEX_PRIVATE = 128, FUTEX_CLOCK_REALTIME = 256,
};

// clocks
enum : int { CLOCK_REALTIME = 0, CLOCK_MONOTONIC = 1, CLOCK_BOOTTIME = 7 };

// signals
enum : int {
  SIGHUP = 1, SIGINT = 2, SIGQUIT = 3, SIGILL = 4, SIGTRAP = 5, SIGABRT = 6, SIGBUS = 7,
  SIGFPE = 8, SIGKILL = 9, SIGUSR1 = 10, SIGSEGV = 11, SIGUSR2 = 12, SIGPIPE = 13,
  SIGALRM = 14, SIGTERM = 15, SIGCHLD = 17, SIGSTOP = 19, SIGXCPU = 24, SIGXFSZ = 25,
  SIGVTALRM = 26, SIGPROF = 27, NSIG = 64,
  SIG_BLOCK = 0, SIG_UNBLOCK = 1, SIG_SETMASK = 2,
};

// Signal frames (i386): siginfo and ucontext as the kernel lays them out.
struct siginfo {
  int signo;
  int err;
  int code;
  void *addr;
  int pad[28];
};

struct fpreg {
  uint16_t significand[4];
  uint16_t exponent;
};

// The legacy (FNSAVE-format) part of the signal frame's floating-point
// state; the kernel copies it back over the full image on return.
struct fpstate {
  uint32_t cw, sw, tag, ipoff, cssel, dataoff, datasel;
  fpreg st[8];
  uint16_t status;
  uint16_t magic;
};
static_assert(sizeof(fpstate) == 112);

struct mcontext {
  uint32_t gs, fs, es, ds, edi, esi, ebp, esp, ebx, edx, ecx, eax;
  uint32_t trapno, err, eip, cs, eflags, esp_at_signal, ss;
  fpstate *fp;
  uint32_t oldmask, cr2;
};

struct ucontext {
  uint32_t flags;
  ucontext *link;
  void *ss_sp;
  int ss_flags;
  size_t ss_size;
  mcontext mc;
  uint32_t sigmask[2];
};
static_assert(offsetof(ucontext, mc) == 20);
static_assert(offsetof(ucontext, sigmask) == 108);
enum : unsigned long {
  SA_SIGINFO = 4, SA_ONSTACK = 0x08000000, SA_RESTART = 0x10000000,
  SA_RESTORER = 0x04000000, SA_NODEFER = 0x40000000,
};

// File types and write permissions in st_mode (stat64).
enum : uint32_t {
  S_IFMT = 0170000, S_IFSOCK = 0140000, S_IFREG = 0100000, S_IFBLK = 0060000,
  S_IFDIR = 0040000, S_IFCHR = 0020000, S_IFIFO = 0010000, S_IFLNK = 0120000,
  S_IWUSR = 0200, S_IWGRP = 0020, S_IWOTH = 0002,
};

// clone exit signal, wait4 options and poll.
enum : unsigned long {
  CLONE_VFORK = 0x4000, WNOHANG = 1, POLLIN = 1,
};

struct pollfd {
  int32_t fd;
  int16_t events;
  int16_t revents;
};

// Terminal modes (TCGETS / TCSETS), the kernel's 36-byte termios.
enum : unsigned long { TCGETS = 0x5401, TCSETS = 0x5402 };
struct termios {
  uint32_t iflag, oflag, cflag, lflag;
  uint8_t line;
  uint8_t cc[19];
};
static_assert(sizeof(termios) == 36);
enum : uint32_t {
  T_BRKINT = 02, T_ISTRIP = 040, T_INLCR = 0100, T_IGNCR = 0200, T_ICRNL = 0400,
  T_IXON = 02000,                                        // iflag
  T_OPOST = 01, T_ONLCR = 04,                            // oflag
  T_ISIG = 01, T_ICANON = 02, T_ECHO = 010, T_ECHONL = 0100, T_IEXTEN = 0100000,  // lflag
  T_VINTR = 0, T_VERASE = 2, T_VKILL = 3, T_VTIME = 5, T_VMIN = 6,                 // cc
};

// Auxiliary vector.
enum : unsigned long {
  AT_NULL = 0, AT_PHDR = 3, AT_PHNUM = 5, AT_PAGESZ = 6, AT_SYSINFO = 32, AT_SYSINFO_EHDR = 33,
};

struct timespec32 {
  int32_t tv_sec;
  int32_t tv_nsec;
};

struct timespec64 {
  int64_t tv_sec;
  int64_t tv_nsec;
};

// getrusage on i386: 32-bit seconds and microseconds, then counters.
enum : int { RUSAGE_SELF = 0, RUSAGE_CHILDREN = -1 };
struct rusage32 {
  int32_t utime_sec, utime_usec;
  int32_t stime_sec, stime_usec;
  int32_t counters[14];
};
static_assert(sizeof(rusage32) == 72);

struct user_desc {
  uint32_t entry_number;
  uint32_t base_addr;
  uint32_t limit;
  uint32_t flags;  // seg_32bit 1, contents<<1, read_exec_only 8,
                   // limit_in_pages 0x10, seg_not_present 0x20, useable 0x40
};
static_assert(sizeof(user_desc) == 16);

struct kernel_sigaction {
  void *handler;
  unsigned long flags;
  void (*restorer)();
  uint32_t mask[2];
};
static_assert(sizeof(kernel_sigaction) == 20);

struct stack_t {
  void *sp;
  int flags;
  size_t size;
};

// fstat64 on i386.
struct stat64 {
  uint64_t st_dev;
  uint32_t pad1;
  uint32_t st_ino32;
  uint32_t st_mode;
  uint32_t st_nlink;
  uint32_t st_uid;
  uint32_t st_gid;
  uint64_t st_rdev;
  uint32_t pad2;
  int64_t st_size;
  uint32_t st_blksize;
  uint64_t st_blocks;
  uint32_t st_atime_, st_atime_nsec;
  uint32_t st_mtime_, st_mtime_nsec;
  uint32_t st_ctime_, st_ctime_nsec;
  uint64_t st_ino;
} __attribute__((packed));
static_assert(sizeof(stat64) == 96);

// An entry of getdents64.
struct dirent64 {
  uint64_t ino;
  int64_t off;
  uint16_t reclen;
  uint8_t type;
  char name[1];
};

}  // namespace xrun::host::linux
