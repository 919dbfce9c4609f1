// files.h - internals shared by the host's file services: the Linux
// structures they use (their calls and constants are in linux.h), the
// translation of host names ("C:\dir\file") into Linux paths and back, the
// sharing table and error mapping.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <xrun_host.h>

#include "host/host.h"

namespace xrun::host::files {

// The file services use the Linux names of linux.h unqualified.
using namespace linux;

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

// The drive a host name names: 3 (C) when it has no drive letter, else the
// letter's number (1 = A).
unsigned long name_drive(const char *name);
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
// The same for a call on a path: a missing file whose directory is missing
// too is a missing path (3).
HOSTRC rc_from_path(long r, const char *path);

// Handles are Linux descriptors, which are below 2^31.
inline bool bad_handle(unsigned long h) { return h > 0x7FFFFFFFul; }

// The sharing value (0x10 .. 0x40) each handle was opened with by HostOpen;
// handles the host did not open (inherited ones, 0 to 2) deny nothing.
// HostOpen also notes which handles are regular disk files, since it
// knows: their type needs no question to Linux.
void share_set(unsigned long fd, unsigned long share, bool disk_file);
void share_clear(unsigned long fd);
unsigned long share_get(unsigned long fd);
bool known_disk_file(unsigned long fd);
// Handle `to` is a copy of `from`: it takes over both notes.
void share_note_copy(unsigned long from, unsigned long to);

// Sharing between opens of one file across all processes (file_share.cpp):
// checks the new open of the file (device, inode) against the others and
// records it; 0 or 32. `inherited`: child programs inherit the handle.
HOSTRC share_take(long fd, unsigned long access, unsigned long share, uint64_t dev, uint64_t ino,
                  bool inherited);
// The same for a file this open has just made exclusively, which nobody
// could know before: the open keeps marks of its own.
HOSTRC share_take_new(long fd, unsigned long access, unsigned long share);
// A handle is about to close (or be replaced): the last handle of an open
// gives up the open's part in the sharing.
void share_release(unsigned long fd);
// Handle `to` is a copy of handle `from` (the same open).
void share_copy(unsigned long from, unsigned long to);
// Whether a handle's open shares its marks with the process's other opens
// of the file (then a child must not inherit it: it would hold the file
// without marks of its own).
bool share_is_shared(unsigned long fd);

static_assert(sizeof(HostFileStatus) == 24);

static_assert(sizeof(HostFileStatusExact) == 36);

void status_from_stat(const linux::stat64 &st, HostFileStatus *out);
void status_from_stat(const linux::stat64 &st, HostFileStatusExact *out);
// The record size of an information level (1 or 2), and the record of a
// Linux status at that level.
unsigned long info_size(unsigned long level);
void status_store(const linux::stat64 &st, unsigned long level, void *buf);
// Applies the times (pairs that are not 0; seconds that are not
// HOST_TIME_NONE) and the read-only attribute of a record of level 1 or 2
// to a descriptor (fd >= 0) or a path.
HOSTRC status_apply(long fd, const char *path, const HostFileStatus &fs);
HOSTRC status_apply(long fd, const char *path, unsigned long level, const void *buf);
HOSTRC status_apply(long fd, const char *path, int64_t access, int64_t write,
                    unsigned long attributes);

}  // namespace xrun::host::files
