// stream.h - internals of the stream layer: the fields of the stream
// control block, the mode and name records, the stream list and the
// open and close cores.
#pragma once

#include <stddef.h>
#include <stdio.h>
#include <xrun.h>
#include <xrun_host.h>

#include "core/global.h"

namespace xrun::io {

// Indicators.
enum : unsigned long { kEof = 0x01, kError = 0x02 };
// Last operation.
enum : unsigned char { kOpNone = 0, kOpRead = 1, kOpWrite = 2, kOpPositioned = 3, kOpFlushed = 4 };
// Kind.
enum : unsigned char { kKindHandle = 0, kKindMemory = 1, kKindUndecided = 3 };
// Access bits.
enum : unsigned long { kRead = 1, kWrite = 2, kAppend = 4, kUpdate = 8 };
// Buffering.
enum : unsigned long { kFull = 1, kLine = 2, kNone = 3 };
// Stream flags.
enum : unsigned char {
  kRemoveOnClose = 0x01,
  kCallerBuffer = 0x02,
  kWriteThrough = 0x04,
  kRecfmVariable = 0x10,
  kStatic = 0x20,
  kDevice = 0x80,
};
// Mode flags.
enum : unsigned char {
  kLreclDefaulted = 0x02,
  kBlksizeDefaulted = 0x04,
  kRecfmDefaulted = 0x08,
  kEndSeen = 0x10,
  kFinalCtlzCut = 0x20,
};

inline constexpr unsigned long kDefaultBufSize = 4096;

static_assert(sizeof(FILE) == 84);
static_assert(offsetof(FILE, _count) == 4);
static_assert(offsetof(FILE, _flags) == 8);
static_assert(offsetof(FILE, _bufsize) == 12);
static_assert(offsetof(FILE, _npush) == 16);
static_assert(offsetof(FILE, _push) == 20);
static_assert(offsetof(FILE, _lastop) == 22);
static_assert(offsetof(FILE, _lock) == 24 && sizeof(((FILE *)0)->_lock) == 8);
static_assert(offsetof(FILE, _handle) == 32);
static_assert(offsetof(FILE, _next) == 36);
static_assert(offsetof(FILE, _prev) == 40);
static_assert(offsetof(FILE, _ddname) == 44);
static_assert(offsetof(FILE, _name) == 48);
static_assert(offsetof(FILE, _text) == 52);
static_assert(offsetof(FILE, _kind) == 53);
static_assert(offsetof(FILE, _held) == 54);
static_assert(offsetof(FILE, _access) == 56);
static_assert(offsetof(FILE, _buffering) == 60);
static_assert(offsetof(FILE, _sflags) == 64);
static_assert(offsetof(FILE, _mflags) == 65);
static_assert(offsetof(FILE, _hostpos) == 68);
static_assert(offsetof(FILE, _buf) == 72);
static_assert(offsetof(FILE, _page) == 76);
static_assert(offsetof(FILE, _pageoff) == 80);

inline _lock_record *stream_lock(FILE *f) { return (_lock_record *)&f->_lock; }

// The result of _Fmprs.
struct ModeRecord {
  unsigned char text;        // 1 text, 0 binary
  unsigned char kind;        // 3 not given, 1 memory
  unsigned long access;
  unsigned long lrecl;
  unsigned long blksize;
  unsigned long flags;       // kModeRecfmV, kModeNo...
};
enum : unsigned long { kModeRecfmV = 0x1, kModeNoLrecl = 0x2, kModeNoBlksize = 0x4, kModeNoRecfm = 0x8 };
static_assert(sizeof(ModeRecord) == 20 && offsetof(ModeRecord, access) == 4 &&
              offsetof(ModeRecord, flags) == 16);

// The result of _Fnprs.
struct NameRecord {
  char *ddname;
  unsigned long blksize;
  unsigned long lrecl;
  unsigned char share;       // 0 none, 1 read, 3 all
  unsigned long flags;       // kNameWriteThru, kNameMemory, kNameNo...
  char *name;
};
enum : unsigned long { kNameWriteThru = 0x1, kNameMemory = 0x4, kNameNoLrecl = 0x8, kNameNoBlksize = 0x10 };
static_assert(sizeof(NameRecord) == 24 && offsetof(NameRecord, share) == 12 &&
              offsetof(NameRecord, flags) == 16 && offsetof(NameRecord, name) == 20);

// Record limits of the keywords.
inline constexpr unsigned long kMaxRecord = 32760, kMaxRecordVariable = 32756;

// The standard streams (static blocks).
extern FILE g_stdin_block, g_stdout_block, g_stderr_block;

// Stream list (the caller holds the stream-list lock).
bool list_contains(FILE *f);
void list_push(FILE *f);
void list_unlink(FILE *f);

// Taking the stream-list lock: false with EHOSTERR set when it cannot be
// had. Releasing: a failure ends the program with the caller's name.
bool list_lock();
void list_unlock(const char *function, int site);

// Default name record.
void name_defaults(NameRecord *n);

// The stream open core ("_OpenStream"): opens `path` with the mode into
// `reuse` (or a new block). The caller holds the stream-list lock. On
// failure the block (also a re-used one) is released and the result is null.
FILE *open_stream(const char *path, const ModeRecord *mode, bool remove_on_close, FILE *reuse);
// Opens the disk file of a stream ("_OpenByte"): 0, or 1 with errno set.
int open_byte(FILE *f, const NameRecord *n);
// The close core ("_CloseStream"): 0 or -1.
int close_stream(FILE *f, bool keep);
// Takes a stream out of the list and frees its block and names, once; a
// static block is only taken out of the list.
void discard_stream(FILE *f);

// Heap copy of n bytes of text with a terminating NUL; null when the heap
// has no room.
char *copy_text(const char *s, size_t n);
// Blanks of the mode and keyword grammars.
inline bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Takes a stream's lock: false with EHOSTERR set when it cannot be had.
bool take_stream(FILE *f);
void release_stream(FILE *f, const char *function, int site);

// The full host name of a path ("C:\..."), into buf of `size` bytes (the
// path-name rules of _fullpath): buf, or null with errno set.
char *full_path(char *buf, const char *path, size_t size);

// Writes a block through the output conversion of the stream (append,
// text line ends): the number of source bytes written; a shortfall sets
// the error indicator and EHOSTERR.
unsigned long write_out(FILE *f, const unsigned char *data, unsigned long n);

// Memory files: the lookup and the open of the memory-file layer.
void *check_if_mem(const char *name);
int open_memory(FILE *f);

}  // namespace xrun::io

extern "C" {
int _Fmprs(const char *mode, xrun::io::ModeRecord *rec);
int _Fnprs(const char *name, xrun::io::NameRecord *rec, int keywords);
int _InitFCB(FILE **stream, xrun::io::NameRecord *name, xrun::io::ModeRecord *mode);
int _InitBuf(FILE *stream);
void _FreeFCB(FILE *stream, int keep);
void _test_handle(FILE *stream);
int _Flush(FILE *stream);

FILE *__xrun_fopen(const char *path, const char *mode);
FILE *__xrun_fdopen(int handle, const char *mode);
FILE *__xrun_freopen(const char *path, const char *mode, FILE *stream);
int __xrun_fclose(FILE *stream);
int __xrun_fcloseall(void);
int __xrun_rmtmp(void);
int __xrun_setvbuf(FILE *stream, char *buf, int mode, size_t size);
int __xrun_fileno(FILE *stream);
}
