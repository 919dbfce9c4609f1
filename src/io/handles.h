// handles.h - internals of the handle layer: the handle-flag table, the
// mapping of host codes to errno, and the shared open routine.
#pragma once

#include <errno.h>
#include <stdint.h>
#include <xrun_host.h>

#include "core/error.h"

namespace xrun::io {

// Handle flags (low 16 bits of a handle's table entry).
enum : unsigned {
  kHandleDevice = 0x01,       // character device or pipe (or type unknown)
  kHandleText = 0x02,
  kHandleAppend = 0x04,
  kHandleEndSeen = 0x08,      // a Ctrl-Z was read from a device
  kHandleTrimmed = 0x10,      // a final Ctrl-Z was cut off at open
  kHandleCtlzDropped = 0x20,  // a text read did not deliver the final Ctrl-Z
};

inline constexpr int kMaxHandle = 65535;

// The byte that ends the text of a text file.
inline constexpr unsigned char kCtlZ = 0x1A;

// Zero bytes that files are extended with (_chsize, fseek beyond the end),
// so that extending needs no memory that could be missing.
inline constexpr unsigned long kZeroBlockSize = 4096;
extern const unsigned char g_zero_block[kZeroBlockSize];

// The flags of a handle; 0 for a handle outside the table or when the table
// cannot be made.
unsigned handle_flags(int h);
// ORs bits into a handle's flags / replaces them; -1 when the entry cannot
// be had.
int handle_flags_set(int h, unsigned bits);
int handle_flags_replace(int h, unsigned bits);
inline bool handle_flags_test(int h, unsigned bits) { return (handle_flags(h) & bits) != 0; }
// Clears a handle's flags without making or growing the table.
void handle_flags_clear(int h);

using core::set_errno;
using core::set_host_error;
// Host failures of reading and writing: 5, 6 and 33 are EBADF; a pipe
// without a reader (109) is EPIPE, the code kept in _doserrno.
void set_transfer_error(HOSTRC rc);
// Host failures of a handle's position and size: 6 is EBADF.
void set_handle_error(HOSTRC rc);

// The open routine of _open, _sopen and _creat: the handle or -1.
// `attributes` are further HostOpen attributes for a file it creates
// (HOST_ATTR_PRIVATE).
int open_handle(const char *path, int oflag, int share, int perm, unsigned long attributes = 0);

// A pipe's two handles into fds (read end, write end), text when oflag
// has O_TEXT (else binary), kept from child programs when it has
// O_NOINHERIT: 0, or -1 with errno EMFILE, ENOMEM or EHOSTERR.
int open_pipe(int fds[2], int oflag);

// Moves a handle's position; keeps errno as it was. 0 or the host code.
HOSTRC seek_quietly(int h, long offset, unsigned long method, unsigned long *pos);

// Cuts off a file's last byte if it is a Ctrl-Z (*cut tells); an empty
// file has none. The position is left where the looking ended. 0 or a
// host code.
HOSTRC cut_final_ctlz(unsigned long h, bool *cut);

}  // namespace xrun::io

extern "C" int __xrun_umask(int mask);
