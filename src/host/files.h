// files.h - internals shared by the host's file services: the Linux calls
// and constants they use, the translation of host names ("C:\dir\file")
// into Linux paths and back, the sharing table and error mapping.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <xrun_host.h>

#include "host/host.h"

namespace xrun::host::files {

// System calls of the file services (i386).
enum : long {
  NR_read = 3, NR_write = 4, NR_open = 5, NR_close = 6, NR_chmod = 15,
  NR_dup = 41, NR_dup2 = 63, NR_fchmod = 94, NR_fsync = 118, NR_llseek = 140,
  NR_flock = 143, NR_getcwd = 183, NR_ftruncate64 = 194, NR_stat64 = 195,
  NR_fstat64 = 197, NR_fcntl64 = 221, NR_prlimit64 = 340,
  NR_utimensat_time64 = 412,
};

// Linux error numbers met here.
enum : long {
  L_EPERM = 1, L_ENOENT = 2, L_EINTR = 4, L_EIO = 5, L_ENXIO = 6, L_EBADF = 9,
  L_EAGAIN = 11, L_ENOMEM = 12, L_EACCES = 13, L_EBUSY = 16, L_EEXIST = 17,
  L_ENODEV = 19, L_ENOTDIR = 20, L_EISDIR = 21, L_EINVAL = 22, L_ENFILE = 23,
  L_EMFILE = 24, L_ETXTBSY = 26, L_EFBIG = 27, L_ENOSPC = 28, L_ESPIPE = 29,
  L_EROFS = 30, L_EPIPE = 32, L_ENAMETOOLONG = 36, L_ENOLCK = 37, L_ELOOP = 40,
  L_EOVERFLOW = 75, L_EOPNOTSUPP = 95, L_EDQUOT = 122,
};

enum : unsigned long {
  L_O_RDONLY = 0, L_O_WRONLY = 1, L_O_RDWR = 2, L_O_ACCMODE = 3,
  L_O_CREAT = 0100, L_O_EXCL = 0200, L_O_NOCTTY = 0400, L_O_TRUNC = 01000,
  L_O_DSYNC = 010000, L_O_LARGEFILE = 0100000, L_O_CLOEXEC = 02000000,
  L_F_GETFD = 1, L_F_GETFL = 3, L_FD_CLOEXEC = 1,
  L_F_OFD_GETLK = 36, L_F_OFD_SETLK = 37,
  L_F_RDLCK = 0, L_F_WRLCK = 1, L_F_UNLCK = 2,
  L_LOCK_EX = 2, L_LOCK_UN = 8,
  L_RLIMIT_NOFILE = 7,
  L_AT_FDCWD = (unsigned long)-100,
};

inline constexpr uint32_t L_S_IWUSR = 0200, L_S_IWALL = 0222;

// struct flock64 of i386 (packed: 64-bit members are 4-byte aligned).
struct flock64 {
  int16_t l_type;
  int16_t l_whence;
  int64_t l_start;
  int64_t l_len;
  int32_t l_pid;
} __attribute__((packed));
static_assert(sizeof(flock64) == 24);

struct rlimit64 {
  uint64_t cur;
  uint64_t max;
};

// Names: the host knows one drive, C (number 3), which is the Linux file
// system. Names given to the host may use '\' or '/' between directories
// and may begin with "C:"; names the host hands back use "C:" and '\'.
inline constexpr size_t kHostNameMax = 260;     // with the terminating NUL
inline constexpr size_t kLinuxPathMax = 4096;
inline constexpr unsigned long kDriveC = 3;

// The Linux path of a host name: 0, or 3 (another drive), 206 (too long),
// 123 (empty).
HOSTRC to_linux(const char *name, char *out, size_t room);
// The full host name ("C:\...", '.' and ".." resolved by the text alone)
// of a host name; *len is its length without the NUL. 111 when it does not
// fit in `room` (*len is still set).
HOSTRC full_name(const char *name, char *out, size_t room, size_t *len);
// The host form ("C:\...") of an absolute Linux path; its length, also when
// it does not fit in `room` (then nothing usable was written).
size_t host_form(const char *path, char *out, size_t room);

// True when the directory part of a Linux path exists (tells a missing
// file, 2 or 110, from a missing path, 3).
bool parent_dir_exists(const char *path);

// Maps a failed Linux call (negative errno) to a host code.
HOSTRC rc_from(long r);

// The sharing value (0x10 .. 0x40) each handle was opened with by HostOpen;
// handles the host did not open (inherited ones, 0 to 2) deny nothing.
void share_set(unsigned long fd, unsigned long share);
void share_clear(unsigned long fd);
unsigned long share_get(unsigned long fd);

// Sharing between opens of one file across all processes (file_share.cpp):
// checks the new open against the others and records it; 0 or 32.
HOSTRC share_take(long fd, unsigned long access, unsigned long share);

static_assert(sizeof(HostFileStatus) == 24);

void status_from_stat(const linux::stat64 &st, HostFileStatus *out);
// Applies the times (pairs that are not 0) and the read-only attribute of
// a FileStatus to a descriptor (fd >= 0) or a path.
HOSTRC status_apply(long fd, const char *path, const HostFileStatus &fs);

}  // namespace xrun::host::files
