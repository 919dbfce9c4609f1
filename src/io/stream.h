// stream.h - internals of the stream layer: the fields of the stream
// control block, the mode and name records, the stream list, the open and
// close cores, and the reading, writing and positioning cores (with the
// unlocked forms that the formatting and scanning engines call).
#pragma once

#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <xrun.h>
#include <xrun_host.h>
#include <_xrun_offsets.h>

#include "core/export.h"
#include "core/global.h"
#include "core/lock.h"
#include "core/thread_data.h"

namespace xrun::io {

// Indicators.
enum : unsigned long { kEof = 0x01, kError = 0x02 };
// Last operation.
enum : unsigned char { kOpNone = 0, kOpRead = 1, kOpWrite = 2, kOpPositioned = 3, kOpFlushed = 4 };
// Kind. A closed stream's block (a standard stream after fclose, or a
// stream whose freopen failed) says kKindClosed, so that every call on it
// is refused instead of reaching a buffer or handle that is gone.
enum : unsigned char { kKindHandle = 0, kKindMemory = 1, kKindClosed = 2, kKindUndecided = 3 };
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

// The offsets that the inline getc and putc of stdio.h and
// stream_fast_i386.S use come from the build's offsets header, made out of
// these structures; a header that does not match them stops the build.
static_assert(__XRUN_FILE_PTR == offsetof(FILE, _ptr));
static_assert(__XRUN_FILE_COUNT == offsetof(FILE, _count));
static_assert(__XRUN_FILE_FLAGS == offsetof(FILE, _flags));
static_assert(__XRUN_FILE_BUFSIZE == offsetof(FILE, _bufsize));
static_assert(__XRUN_FILE_NPUSH == offsetof(FILE, _npush));
static_assert(__XRUN_FILE_LASTOP == offsetof(FILE, _lastop));
static_assert(__XRUN_FILE_LOCK == offsetof(FILE, _lock.__count));
static_assert(__XRUN_FILE_TEXT == offsetof(FILE, _text));
static_assert(__XRUN_FILE_BUFFERING == offsetof(FILE, _buffering));
static_assert(__XRUN_TIB_EXC_CHAIN == offsetof(HostThreadInfo, exc_chain));
static_assert(__XRUN_TIB_LOCK_DEPTH == offsetof(HostThreadInfo, lock_depth));
static_assert(__XRUN_TIB_EXIT_PENDING == offsetof(HostThreadInfo, exit_pending));
// The values those paths test as numbers (the error indicator, reading,
// writing, full buffering), as stdio.h documents them.
static_assert(kError == 0x02 && kOpRead == 1 && kOpWrite == 2 && kFull == 1);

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

// True when _Fnprs would give back a name as it is: not a "dd:" name, no
// blanks at its end, and not beginning with a comma; callers that need only
// the name may then use it without a copy.
bool name_is_plain(const char *name);

// Record limits of the keywords.
inline constexpr unsigned long kMaxRecord = 32760, kMaxRecordVariable = 32756;

// The standard streams (static blocks).
extern FILE g_stdin_block, g_stdout_block, g_stderr_block;

// Stream list (the caller holds the stream-list lock). Membership is told
// by the links, at once, whatever the number of streams.
bool list_contains(FILE *f);
void list_push(FILE *f);
void list_unlink(FILE *f);

// Taking the stream-list lock: false with EHOSTERR set when it cannot be
// had. Releasing: a failure ends the program with the caller's name.
inline bool list_lock() { return core::lock_take(&core::g_global.stream_list_lock); }
inline void list_unlock(const char *function, int site) {
  core::lock_release(&core::g_global.stream_list_lock, function, site);
}

// Default name record.
void name_defaults(NameRecord *n);

// The stream open core ("_OpenStream"): opens `path` with the mode into
// `reuse` (or a new block). The caller holds the stream-list lock. On
// failure the block (also a re-used one) is released and the result is null.
FILE *open_stream(const char *path, const ModeRecord *mode, bool remove_on_close, FILE *reuse);
// Opens the disk file of a stream ("_OpenByte"): 0, or 1 with errno set.
int open_byte(FILE *f, const NameRecord *n);
// The close core ("_CloseStream"): writes what the stream accepted, its
// indicators notwithstanding, lets go of its handle or memory file and
// releases it (_FreeFCB with `keep`), whatever fails on the way. 0, or -1
// with errno set when the writing or the closing failed, or when the
// stream's lock could not be had (then nothing is done).
int close_stream(FILE *f, bool keep);
// The same for a stream whose lock the caller holds.
int close_locked(FILE *f, bool keep);
// Takes a stream out of the list and frees its block and names, once; a
// static block is only taken out of the list.
void discard_stream(FILE *f);
// Frees a stream's buffer unless it is the caller's (or there is none).
void free_own_buffer(FILE *f);
// Releases a stream whose lock nobody holds (one being made, or a standard
// stream at the end): the lock is taken only so that _FreeFCB can let it go.
void free_unshared(FILE *f);

// Heap copy of n bytes of text with a terminating NUL; null when the heap
// has no room.
char *copy_text(const char *s, size_t n);
// Blanks of the mode and keyword grammars, and the ASCII lower case in
// which their words are compared.
inline bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline const char *skip_blanks(const char *p) {
  while (is_blank(*p)) ++p;
  return p;
}
inline char lower(char c) { return c >= 'A' && c <= 'Z' ? (char)(c + 32) : c; }

// ---- back ends ---------------------------------------------------------
//
// What a stream reads and writes depends on its kind: a host handle (disk
// file, device or pipe), a memory file, or nothing at all (a closed
// stream). Everything that depends on the kind sits behind one table of
// operations, chosen by the kind field; the rest of the stream layer (the
// checks, the pushed-back bytes, the indicators, the locks) is common to
// every kind, and a new kind is one more table.
//
// Each operation is called with the stream's lock, and the back end's own
// lock when it has one, held, after the common checks of its public
// function. Buffers and line-end translation are the handle back end's:
// memory streams are never buffered and never translate.
struct Backend {
  unsigned flags;  // kBackend... below
  // The lock of what lies behind the stream (a memory file's), which every
  // transfer holds inside the stream lock; null when there is none.
  _lock_record *(*inner_lock)(FILE *f);
  // One byte (no pushed-back byte is waiting): the byte, or EOF with the
  // indicators and errno set.
  int (*read_char)(FILE *f);
  // Up to n bytes into out: the number delivered, fewer at end of file or
  // on an error.
  size_t (*read)(FILE *f, unsigned char *out, size_t n);
  // At most max bytes into out, stopping after a line feed (then *lf).
  size_t (*read_line)(FILE *f, unsigned char *out, size_t max, bool *lf);
  // The bytes accepted (written, or kept in a buffer); fewer than n means
  // failure, with errno set.
  size_t (*write)(FILE *f, const unsigned char *data, size_t n);
  // One byte: the byte, or EOF.
  int (*put_char)(FILE *f, unsigned char c);
  // _Flush's work once the error indicator has been looked at: what a read
  // took ahead goes back, waiting bytes go out. False with errno set.
  bool (*flush)(FILE *f);
  // fseek once its arguments, the indicator, devices and the text rule
  // have been checked: false with errno set.
  bool (*seek)(FILE *f, long offset, int origin);
  // ftell once the indicator and devices have been checked: -1 with errno.
  long (*tell)(FILE *f);
  // fgetpos and fsetpos, checked likewise: false with errno set.
  bool (*getpos)(FILE *f, fpos_t *pos);
  bool (*setpos)(FILE *f, const fpos_t *pos);
  // rewind, devices checked: false with errno set.
  bool (*rewind)(FILE *f);
  // The kind's part of closing: writes what the stream accepted, whatever
  // its indicators, and lets go of the handle or the memory file, always.
  // False when something failed (errno set).
  bool (*close)(FILE *f);
};
enum : unsigned {
  kBackendOpen = 0x1,        // a stream that can be used at all
  kBackendBufferable = 0x2,  // it may have a buffer (setvbuf)
  kBackendHandle = 0x4,      // it has a host handle (_fileno)
};

// The back ends of the kinds 0 to 3: handle, memory, closed, and (for the
// moment an open decides it) undecided, which is refused like a closed one.
extern const Backend *const g_backends[4];
extern const Backend g_handle_backend, g_memory_backend, g_closed_backend;
inline const Backend *backend(const FILE *f) { return g_backends[f->_kind & 3]; }

// The refusal of a closed stream: ESTREAM, false.
bool refuse_closed();
// Takes the back end's own lock of a stream whose lock the caller holds:
// false with errno set (and the stream lock let go) when it cannot be had.
bool take_inner(FILE *f, const Backend *b);

// Whether a block is an open stream: of a kind that can be used, with the
// lock that every open makes (closing gives back its event, and a block
// that was never opened has none).
inline bool stream_open(const FILE *f) {
  return (backend(f)->flags & kBackendOpen) && f->_lock.__event != 0;
}

// Streams held by flockfile (lock_file.cpp): a thread that holds one has
// its stream lock already, and its calls on the stream neither take nor
// release it. While no stream is held (the usual case) the test is one
// load.
extern int g_files_held;
bool held_by_caller(const FILE *f);
inline bool caller_holds(const FILE *f) {
  return __builtin_expect(__atomic_load_n(&g_files_held, __ATOMIC_ACQUIRE) != 0, 0) &&
         held_by_caller(f);
}
// A stream that is going away is no longer held by anyone (_FreeFCB, which
// lets its lock go).
void forget_holder(const FILE *f);

// The stream's own lock for a call, and its release (see caller_holds).
inline bool take_stream_lock(FILE *f) {
  return caller_holds(f) || core::lock_take(stream_lock(f));
}
inline void release_stream_lock(FILE *f, const char *function, int site) {
  if (!caller_holds(f)) core::lock_release(stream_lock(f), function, site);
}

// Takes a stream for a call: refuses a block that is not an open stream
// (ESTREAM), then takes its lock and its back end's lock. False with errno
// set when it cannot.
inline bool take_stream(FILE *f) {
  const Backend *b = backend(f);
  if (__builtin_expect(!stream_open(f), 0)) return refuse_closed();
  if (!take_stream_lock(f)) return false;
  return !b->inner_lock || take_inner(f, b);
}
// Lets go of what take_stream took; a failure ends the program with the
// caller's name.
inline void release_stream(FILE *f, const char *function, int site) {
  if (_lock_record *inner = backend(f)->inner_lock ? backend(f)->inner_lock(f) : nullptr)
    core::lock_release(inner, function, site);
  release_stream_lock(f, function, site);
}
// A stream whose own lock the caller has taken (the entries of fgetc and
// fputc): a closed one is let go and refused, and an open one gets its
// back end's lock too. False with errno set when the call cannot go on.
bool held_stream(FILE *f, const char *function, int site);
// The stream's own lock alone (closing, which takes the memory-file list
// lock before a memory file's, and the inline getc and putc).
inline bool lock_stream(FILE *f) { return take_stream_lock(f); }
inline void unlock_stream(FILE *f, const char *function, int site) {
  release_stream_lock(f, function, site);
}

// The full host name of a path ("C:\..."), into buf of `size` bytes (the
// path-name rules of _fullpath): buf, or null with errno set.
char *full_path(char *buf, const char *path, size_t size);

// ---- the common layer ---------------------------------------------------

inline bool readable(const FILE *f) { return (f->_access & (kRead | kUpdate)) != 0; }
inline bool writable(const FILE *f) { return (f->_access & (kWrite | kAppend | kUpdate)) != 0; }

// The checks before reading (fgetc, fgets ...): false with errno set and
// the error indicator set; a stream last written gives `after_write`
// (ungetc has its own). fread's order differs (fread.cpp).
bool read_checks(FILE *f, int after_write = EREADAFTERWRITE);
// The checks before writing: false with errno set; `mark` also sets the
// error indicator (fputc, fputwc). A stream last read and at end of file
// starts writing at the start of its buffer.
bool write_checks(FILE *f, bool mark);

// The unlocked character read: the work of fgetc once its locks are taken
// (the checks before reading, pushed-back bytes, the back end's read). The
// scanning engine calls it with the stream taken.
int read_char_unlocked(FILE *f);
// The unlocked push-back: the work of ungetc under its lock, checks
// included (c is not EOF here).
int unget_char_unlocked(int c, FILE *f);
// The unlocked block write: the write core behind fwrite, fputs and puts,
// with the checks before writing; the caller has taken the stream. The
// result is the number of bytes accepted (written, or kept in the buffer);
// fewer than n means failure, with errno set.
size_t write_block_unlocked(FILE *f, const void *data, size_t n);
// fputc's work under the lock, checks included: the byte or EOF.
int put_char_unlocked(int c, FILE *f);
// The same two once the caller has made the checks before writing (the
// formatting engine's stream sink, the wide-character write).
size_t write_block_checked(FILE *f, const void *data, size_t n);
int put_char_checked(int c, FILE *f);
// The line read of fgets and gets (the caller made the checks): pushed-back
// bytes, then the back end's; at most max bytes into out, stopping after a
// line feed (then *lf).
size_t read_line(FILE *f, unsigned char *out, size_t max, bool *lf);

// The position as ftell reports it (the common checks, then the back
// end's): -1 with errno set.
long tell_unlocked(FILE *f);
// Clears what positioning clears: end of file, pushback, held-over byte;
// last operation "positioned".
void positioned(FILE *f);

// ---- the handle back end --------------------------------------------------
//
// A text stream's buffer holds the file's bytes as they are: line ends are
// converted as bytes are delivered (a carriage return followed by a line
// feed gives one line feed), so that the count of unread bytes is always
// what the file holds and positions need no guessing. A carriage return
// that ends a block read is held over (the held-over byte) so that its
// pair is seen whole; the host position is always that of the end of the
// buffered bytes plus one for a held-over byte.

// The most a raw read or the output conversion moves at once: the thread's
// conversion buffer.
inline constexpr unsigned long kConvSize = core::kConvBufferSize;

// A host failure of the stream: the error indicator, EHOSTERR and the code.
void stream_failure(FILE *f, HOSTRC rc);
// Moves a handle stream's host position (to *pos when pos is given): false
// after stream_failure.
inline bool stream_seek(FILE *f, long offset, unsigned long method, unsigned long *pos = nullptr) {
  unsigned long at;
  if (HOSTRC rc = HostSetFilePtr(f->_handle, offset, method, pos ? pos : &at)) {
    stream_failure(f, rc);
    return false;
  }
  return true;
}
// A write that fell short (rc 0: fewer bytes went without an error): the
// error indicator; a full medium (the host's code 112, or a short write,
// code 29) is ENOSPC, a pipe without a reader (109) EPIPE, anything else
// EHOSTERR; the code in _doserrno.
void write_failure(FILE *f, HOSTRC rc);
// A host read that an asynchronous signal may abandon (the library
// function further out defers the signal): 0, a host code, or 95 when it
// was abandoned.
HOSTRC host_read_guarded(unsigned long handle, void *buf, unsigned long n, unsigned long *got);

// Writes out what every line-buffered output stream but `reader` holds
// (before a line-buffered or unbuffered stream asks the host for input);
// the caller holds the reader's lock. Streams busy elsewhere are left.
void flush_line_buffered(FILE *reader);
// The raw read of a handle stream: up to n bytes into dst, the held-over
// byte first; end of file sets the indicator and ECTLZ (result 0), a host
// failure the error indicator (result 0).
unsigned long raw_read(FILE *f, unsigned char *dst, unsigned long n);
// Refills the buffer of a buffered handle stream: false at end of file or
// on an error (count 0).
bool fill_buffer(FILE *f);
// Delivers the converted bytes of the buffer into out (at most n), stopping
// after a line feed when `line`, refilling as needed. The number delivered;
// *lf tells whether a line feed ended it.
unsigned long take_buffered(FILE *f, unsigned char *out, unsigned long n, bool line, bool *lf);
// Converts a raw block of a text stream (n > 0) into out: a final carriage
// return of a longer block is held over, a block that is one carriage
// return looks at the next raw byte. The number of bytes delivered.
unsigned long convert_block(FILE *f, unsigned char *out, const unsigned char *raw, unsigned long n);

// The output conversion: writes a block of a handle stream (append, text
// line ends). The result is the number of source bytes that went out; a
// shortfall sets the error indicator and errno (ENOSPC for a full medium).
// Whatever did not go out was not written at all: a line end is not left
// half written in a file.
unsigned long write_out(FILE *f, const unsigned char *data, unsigned long n);
// Writes a buffered stream's waiting bytes. On a shortfall the bytes that
// did not go stay at the start of the buffer, except that the last `mine`
// of them (the current call's) are taken back: then false, and *mine
// becomes the number of the call's bytes that were taken back.
bool spill(FILE *f, unsigned long *mine);

// The handle back end's operations (the table is in handle_backend.cpp).
int handle_read_char(FILE *f);
size_t handle_read(FILE *f, unsigned char *out, size_t n);
size_t handle_read_line(FILE *f, unsigned char *out, size_t max, bool *lf);
size_t handle_write(FILE *f, const unsigned char *data, size_t n);
int handle_put_char(FILE *f, unsigned char c);
bool handle_flush(FILE *f);
bool handle_seek(FILE *f, long offset, int origin);
long handle_tell(FILE *f);

}  // namespace xrun::io

// The stream layer's exported building blocks.
extern "C" {
XRUN_EXPORT int _Fmprs(const char *mode, xrun::io::ModeRecord *rec);
XRUN_EXPORT int _Fnprs(const char *name, xrun::io::NameRecord *rec, int keywords);
XRUN_EXPORT int _InitFCB(FILE **stream, xrun::io::NameRecord *name, xrun::io::ModeRecord *mode);
XRUN_EXPORT int _InitBuf(FILE *stream);
XRUN_EXPORT void _FreeFCB(FILE *stream, int keep);
XRUN_EXPORT void _test_handle(FILE *stream);
XRUN_EXPORT int _Flush(FILE *stream);

FILE *__xrun_fopen(const char *path, const char *mode);
FILE *__xrun_fdopen(int handle, const char *mode);
FILE *__xrun_freopen(const char *path, const char *mode, FILE *stream);
int __xrun_fclose(FILE *stream);
int __xrun_fcloseall(void);
int __xrun_rmtmp(void);
FILE *__xrun_tmpfile(void);
int __xrun_setvbuf(FILE *stream, char *buf, int mode, size_t size);
int __xrun_fileno(FILE *stream);
int __xrun_fflush(FILE *stream);
}
