// fs.h - internals of the file-system operations: the host calls they
// share, the status record, and the current drive and directory. (The
// generated temporary names are the stream layer's, io/memfile.h.)
#pragma once

#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <sys/stat.h>
#include <xrun_host.h>

#include "core/error.h"

namespace xrun::fs {

using core::set_errno;
using core::set_host_error;

// The longest host name, with its terminating NUL.
inline constexpr size_t kNameMax = 260;

inline bool is_sep(char c) { return c == '\\' || c == '/'; }

// HostOpen, tried once more after raising the handle limit when the host
// has no handle left.
HOSTRC open_retrying(const char *name, unsigned long *handle, unsigned long action,
                     unsigned long mode);

// errno for a refused delete or move of a name (remove, rename).
void set_name_error(HOSTRC rc);

// Whether a name is an existing directory.
bool is_directory(const char *name);

// The status record's form of a host time: seconds, held to time_t's range.
long status_time(long long t);
// Fills the parts of the status record that a file's exact information
// gives (size, times; the caller sets the mode and the drive).
void status_fill(struct stat *st, const HostFileStatusExact &info);

// The status of a name, the work of _stat (level HOST_INFO_EXACT) and of
// lstat (HOST_INFO_LINK, which reports a symbolic link as S_IFLNK): 0, or
// -1 with errno ENOENT.
int status_of_name(const char *path, struct stat *st, unsigned long level);

// The random characters of generated names (_tempnam, mkstemp): a linear
// congruential sequence started from the clock, a call counter and the
// process identifier; each value taken modulo 36 picks a character.
inline constexpr char kTempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
unsigned long random_start();
unsigned long random_next(unsigned long *state);

// The current drive (1 = A).
int current_drive();

// The name of a drive's current directory ("C:\dir"), the work of _getcwd
// and _getdcwd: into buf of `size` bytes, or a new block of at least
// `size` bytes when buf is null. Null with errno set.
char *drive_directory(int drive, char *buf, int size);


}  // namespace xrun::fs

extern "C" {
int __xrun_remove(const char *path);
int __xrun_rename(const char *from, const char *to);
char *__xrun_tmpnam(char *buf);
char *__xrun_tempnam(const char *dir, const char *prefix);
}
