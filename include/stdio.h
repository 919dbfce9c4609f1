/* stdio.h - streams: the stream control block, opening, closing,
 * buffering, reading, writing and positioning. */
#ifndef _STDIO_H
#define _STDIO_H

#include <_xrun_defs.h>

#define EOF          (-1)
#define BUFSIZ       4096
#define FILENAME_MAX 260
#define FOPEN_MAX    65535

/* Buffering modes of setvbuf. */
#define _IOFBF 1  /* full */
#define _IOLBF 2  /* line */
#define _IONBF 3  /* none */

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

/* The stream control block. Its layout is part of the library's interface;
 * programs use it only through the functions. */
typedef struct __file {
  unsigned char *_ptr;         /* reading: next unread byte; writing: next free byte */
  unsigned long _count;        /* reading: unread bytes; writing: bytes waiting */
  unsigned long _flags;        /* 0x01 end of file, 0x02 error */
  unsigned long _bufsize;      /* 0 when unbuffered */
  long _npush;                 /* pushed-back bytes, 0 to 2 */
  unsigned char _push[2];
  unsigned char _lastop;       /* 0 none, 1 read, 2 write, 3 positioned, 4 flushed */
  struct {                     /* the stream's lock (a library lock record) */
    volatile short __count;
    volatile unsigned short __handoff;
    unsigned long __event;
  } _lock;
  unsigned long _handle;       /* host handle, or the memory file's record */
  struct __file *_next;        /* older stream in the stream list */
  struct __file *_prev;        /* newer stream in the stream list */
  char *_ddname;               /* the "dd:" name the stream was opened by */
  char *_name;                 /* the file name (full path for disk files) */
  unsigned char _text;         /* 1 text, 0 binary */
  unsigned char _kind;         /* 0 handle, 1 memory, 3 undecided */
  short _held;                 /* byte read ahead by text conversion, or -1 */
  unsigned long _access;       /* 1 read, 2 write, 4 append, 8 update */
  unsigned long _buffering;    /* 1 full, 2 line, 3 none */
  unsigned char _sflags;       /* stream flags */
  unsigned char _mflags;       /* mode flags */
  unsigned long _hostpos;      /* last host position the stream asked for */
  unsigned char *_buf;         /* start of the buffer */
  void *_page;                 /* memory streams: current page */
  unsigned long _pageoff;      /* memory streams: offset in that page */
} FILE;

/* A stream position: the byte offset from the start of the file in the
   first word (memory streams: the page and the offset within it). */
typedef struct __fpos {
  long __pos;
  unsigned long __off;
} fpos_t;

#include <_xrun_wchar.h>

__XRUN_BEGIN_DECLS

extern FILE *stdin;
extern FILE *stdout;
extern FILE *stderr;

/* Mode strings: "r", "w" or "a", then optionally "+" and "b" (either
 * order), then keywords separated by commas or blanks: blksize=n, lrecl=n,
 * recfm=f|v|fb|vb, type=memory. File names beginning with "dd:" name an
 * environment variable that holds the file name and keywords. */
FILE *fopen(const char *__restrict path, const char *__restrict mode);
FILE *_fdopen(int handle, const char *mode);
FILE *freopen(const char *__restrict path, const char *__restrict mode,
              FILE *__restrict stream);
int fclose(FILE *stream);
int _fcloseall(void);
/* A temporary binary stream for writing and reading, removed when closed:
   a memory file when TEMPMEM was "on" at start-up, else a disk file. */
FILE *tmpfile(void);
int _rmtmp(void);
int setvbuf(FILE *__restrict stream, char *__restrict buf, int mode, size_t size);
void setbuf(FILE *__restrict stream, char *__restrict buf);
int _fileno(FILE *stream);
/* The same two under their POSIX names. */
FILE *fdopen(int handle, const char *mode);
int fileno(FILE *stream);

/* Runs a command through the command processor, as system does (COMSPEC,
   else CMD.EXE along PATH), without waiting for it. Mode "r": the stream
   reads the command's standard output; "w": it writes its standard input.
   The stream is text unless "rb" or "wb" is given ("rt", "wt" and a final
   "e" are accepted too); the command does not inherit the stream's
   handle. Null with errno EINVAL (null command, other modes), ENOCMDPROC,
   EMFILE, ENOMEM or EHOSTERR. */
FILE *popen(const char *command, const char *mode);
/* Closes a popen stream, waits for its command and returns its status as
   system does: the exit code (not a wait status), 99 when the command
   processor ended abnormally; -1 with EINVAL for a stream popen did not
   open, ECHILD when the child was already collected (_wait). */
int pclose(FILE *stream);

/* Characters, lines and blocks. Text streams deliver a carriage return
   followed by a line feed as one line feed, and a Ctrl-Z that ends a file
   ends the data; they write each line feed as carriage return and line
   feed. Reading right after writing, or writing right after reading (not at
   end of file), needs a flush or a positioning in between. */
int fgetc(FILE *stream);
int getc(FILE *stream);
int getchar(void);
int _fgetchar(void);
int fputc(int c, FILE *stream);
int putc(int c, FILE *stream);
int putchar(int c);
int _fputchar(int c);
size_t fread(void *__restrict buf, size_t size, size_t count, FILE *__restrict stream);
size_t fwrite(const void *__restrict buf, size_t size, size_t count, FILE *__restrict stream);
char *fgets(char *__restrict buf, int size, FILE *__restrict stream);
/* POSIX: a whole line, or the bytes up to and with delim, into *line, a
   heap block (or null) of *size bytes that grows as needed; the number of
   bytes stored before the terminator, or -1 at the end of the input or on
   failure (errno set then). Not declared in strict ISO modes (-std=c99 and
   kin) unless a POSIX level is asked for, since older programs define a
   getline of their own. */
#if !defined(__STRICT_ANSI__) || defined(_POSIX_C_SOURCE) || defined(_XOPEN_SOURCE) || \
    defined(_GNU_SOURCE)
#ifndef __XRUN_SSIZE_T
#define __XRUN_SSIZE_T
typedef int ssize_t;
#endif
ssize_t getdelim(char **__restrict line, size_t *__restrict size, int delim,
                 FILE *__restrict stream);
ssize_t getline(char **__restrict line, size_t *__restrict size, FILE *__restrict stream);
#endif
char *gets(char *buf);
int fputs(const char *__restrict s, FILE *__restrict stream);
int puts(const char *s);
/* At most two bytes are pushed back; the last one pushed is read first. */
int ungetc(int c, FILE *stream);

/* Wide characters are the double-byte codes of the current code page:
   lead byte times 256 plus trail byte, or a single byte. */
wint_t fgetwc(FILE *stream);
wint_t getwc(FILE *stream);
wint_t getwchar(void);
wint_t fputwc(wint_t c, FILE *stream);
wint_t putwc(wint_t c, FILE *stream);
wint_t putwchar(wint_t c);
wchar_t *fgetws(wchar_t *__restrict buf, int size, FILE *__restrict stream);
int fputws(const wchar_t *__restrict s, FILE *__restrict stream);
wint_t ungetwc(wint_t c, FILE *stream);

/* Flushing: fflush(NULL) flushes every stream; _flushall returns the
   number of streams. */
int fflush(FILE *stream);
int _flushall(void);

/* Positioning. A text stream moves only to the start, to the end, or to a
   position that ftell or fgetpos reported. */
int fseek(FILE *stream, long offset, int origin);
long ftell(FILE *stream);
/* POSIX: the same with off_t, which is long here. */
int fseeko(FILE *stream, long offset, int origin);
long ftello(FILE *stream);
int fgetpos(FILE *__restrict stream, fpos_t *__restrict pos);
int fsetpos(FILE *stream, const fpos_t *pos);
void rewind(FILE *stream);

/* POSIX: a thread holds a stream across several calls (the holder's own
   calls go on; other threads' wait), and the byte functions a holder may
   call without the lock: here they are getc, getchar, putc and putchar
   without its step, the holder's lock standing for it. */
void flockfile(FILE *stream);
int ftrylockfile(FILE *stream);
void funlockfile(FILE *stream);
int getc_unlocked(FILE *stream);
int getchar_unlocked(void);
int putc_unlocked(int c, FILE *stream);
int putchar_unlocked(int c);

/* The indicators: feof gives 1, ferror 2 when set. */
int feof(FILE *stream);
int ferror(FILE *stream);
void clearerr(FILE *stream);

/* ---- Formatted output. ----
   The plain names and the _ansi names run in standard mode; the ieee names
   in IEEE mode, where F is a conversion and infinities and NaNs print as
   words. The result is the number of characters produced, or negative. */
int printf(const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(1, 2);
int _printf_ansi(const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(1, 2);
int _printfieee(const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(1, 2);
int fprintf(FILE *__restrict stream, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(2, 3);
int _fprintf_ansi(FILE *__restrict stream, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(2, 3);
int _fprintfieee(FILE *__restrict stream, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(2, 3);
int sprintf(char *__restrict out, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(2, 3);
int _sprintf_ansi(char *__restrict out, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(2, 3);
int _sprintfieee(char *__restrict out, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(2, 3);
int vprintf(const char *__restrict format, __builtin_va_list args)
    __XRUN_PRINTF_LIKE(1, 0);
int _vprintfieee(const char *__restrict format, __builtin_va_list args)
    __XRUN_PRINTF_LIKE(1, 0);
int vfprintf(FILE *__restrict stream, const char *__restrict format, __builtin_va_list args)
    __XRUN_PRINTF_LIKE(2, 0);
int _vfprintfieee(FILE *__restrict stream, const char *__restrict format,
                  __builtin_va_list args)
    __XRUN_PRINTF_LIKE(2, 0);
int vsprintf(char *__restrict out, const char *__restrict format, __builtin_va_list args)
    __XRUN_PRINTF_LIKE(2, 0);
int _vsprintfieee(char *__restrict out, const char *__restrict format, __builtin_va_list args)
    __XRUN_PRINTF_LIKE(2, 0);
/* At most n - 1 bytes and a terminating NUL are stored (nothing when n is
   0, when out may be null); the result is the length the whole output
   needs, so a result of n or more means the output was cut. */
int snprintf(char *__restrict out, size_t n, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(3, 4);
int _snprintf_ansi(char *__restrict out, size_t n, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(3, 4);
int _snprintfieee(char *__restrict out, size_t n, const char *__restrict format, ...)
    __XRUN_PRINTF_LIKE(3, 4);
int vsnprintf(char *__restrict out, size_t n, const char *__restrict format,
              __builtin_va_list args)
    __XRUN_PRINTF_LIKE(3, 0);
int _vsnprintfieee(char *__restrict out, size_t n, const char *__restrict format,
                   __builtin_va_list args)
    __XRUN_PRINTF_LIKE(3, 0);
/* The formatting engine behind them all: mode 0 caller memory, 1 a stream,
   3 the screen, 4 the wide functions' work buffer. */
int __dofmto(int mode, void *target, const char *format, __builtin_va_list args, int ieee);
/* Writes "prefix: " (when prefix is neither null nor empty), the text of
   errno and a newline to stderr; the result is fprintf's. */
int perror(const char *prefix);
/* ---- end formatted output ---- */

/* ---- Formatted input. ----
   The plain names and the _ansi names run in standard mode; the ieee names
   in IEEE mode, where F is a conversion and the floating-point conversions
   also take the words NAN, INF and INFINITY in any case. Sizes: hh, h, l,
   ll, j, z, t and L; ll and j convert 64-bit integers. A scan set is a
   plain list of bytes ('-' has no range meaning). The result is the number
   of fields stored, or EOF when the input ended before the first. */
int scanf(const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(1, 2);
int _scanf_ansi(const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(1, 2);
int _scanfieee(const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(1, 2);
int fscanf(FILE *__restrict stream, const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(2, 3);
int _fscanf_ansi(FILE *__restrict stream, const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(2, 3);
int _fscanfieee(FILE *__restrict stream, const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(2, 3);
int sscanf(const char *__restrict text, const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(2, 3);
int _sscanf_ansi(const char *__restrict text, const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(2, 3);
int _sscanfieee(const char *__restrict text, const char *__restrict format, ...)
    __XRUN_SCANF_LIKE(2, 3);
int vscanf(const char *__restrict format, __builtin_va_list args)
    __XRUN_SCANF_LIKE(1, 0);
int vfscanf(FILE *__restrict stream, const char *__restrict format, __builtin_va_list args)
    __XRUN_SCANF_LIKE(2, 0);
int vsscanf(const char *__restrict text, const char *__restrict format, __builtin_va_list args)
    __XRUN_SCANF_LIKE(2, 0);
/* The scanning engine behind them all: mode 0 a string, 1 a stream, 2 the
   keyboard, 4 the wide functions' narrow copy of their input. */
int __goscan(int mode, void *source, const char *format, __builtin_va_list args, int ieee);
/* ---- end formatted input ---- */

/* ---- Files by name and temporary files. ----
   A memory file of the name comes before any disk file in remove and
   rename. remove (also _unlink and unlink): 0 or -1 (ENOENT, EACCES for a
   read-only file or a directory, EFILEBUSY). rename: 0, or 1 on failure;
   an existing target is never replaced (EACCES). */
int remove(const char *path);
int rename(const char *from, const char *to);
/* tmpnam: a name no file has, in the directory of TMP (else ".\"): at
   most L_tmpnam bytes into buf, or into the calling thread's own buffer
   when buf is null; null with errno set (ETMPNAMES once every name has
   been tried). _tempnam: a malloc block holding a name no file has, in
   TMP, else dir, else the root: prefix followed by random characters up
   to eight, and ".C2T". */
#define L_tmpnam 260
#define TMP_MAX  100000
char *tmpnam(char *buf);
char *_tempnam(const char *dir, const char *prefix);
/* ---- end files by name ---- */

__XRUN_END_DECLS

/* ---- getc, putc, getchar and putchar inline ----------------------------
 *
 * The common case of getc (a buffered stream in the middle of reading, its
 * next byte not a carriage return of a text stream) and of putc (a
 * buffered stream in the middle of writing, room in the buffer, no line to
 * end) is done in place, with _critlib_except registered meanwhile, so
 * that a signal that arrives is deferred until the byte is done: the
 * handler redirects the return slot that follows the registration and its
 * frame word, and the path raises the deferred signals once it has taken
 * the registration off. Once the process has a second thread, the path
 * also holds the stream's lock like every stream function: the lock
 * record's free-to-held step (a 16-bit compare-and-exchange from -1 to 0)
 * and its release, with the thread's lock depth kept. While the process
 * has one thread only (HostThreadsStarted is zero) nothing else can run
 * until the byte is done, so the path only checks that the lock is free
 * and leaves the record and the lock depth as they are: the
 * read-modify-writes of the lock word would double the time of a byte. A
 * lock that is not free, and every other case, goes to the library
 * function. The field offsets of the thread block come from the build's
 * offsets header. Position-independent code (modules) always calls the
 * library. */
#if defined(__GNUC__) && defined(__i386__) && !defined(__PIC__) && \
    !defined(_XRUN_BUILDING_LIBRARY) && !defined(_XRUN_NO_INLINE_STDIO)

#include <_xrun_offsets.h>

__XRUN_BEGIN_DECLS
/* Releases a stream's lock that has waiters (the inline paths' slow end). */
void __xrun_stream_release(FILE *stream);
/* Raises the signals that arrived while an inline path was registered. */
void __xrun_stream_deferred(void);
/* The library's names that the inline paths use, under names of their own
   so that this header declares nothing a program might declare otherwise. */
extern unsigned long __xrun_critlib_except(void *, void *, void *, void *)
    __asm__("_critlib_except");
extern volatile unsigned char __xrun_threads_started __asm__("HostThreadsStarted");
extern void __xrun_exit_if_pending(void) __asm__("HostExitIfPending");
__XRUN_END_DECLS

/* The registration record of an inline path, with the frame word and the
   return slot that _critlib_except expects after it (a redirected slot is
   no longer null). */
struct __xrun_fast_guard {
  void *__prev;
  unsigned long (*__handler)(void *, void *, void *, void *);
  void *__frame;
  void *volatile __slot;
};

static __inline__ __attribute__((__always_inline__)) void
__xrun_fast_enter(struct __xrun_fast_guard *__g) {
  __asm__ __volatile__("movl %%fs:%c1, %0" : "=r"(__g->__prev) : "i"(__XRUN_TIB_EXC_CHAIN));
  __g->__handler = __xrun_critlib_except;
  __g->__frame = 0;
  __g->__slot = 0;
  __asm__ __volatile__("movl %0, %%fs:%c1" : : "r"(__g), "i"(__XRUN_TIB_EXC_CHAIN) : "memory");
}

static __inline__ __attribute__((__always_inline__)) void
__xrun_fast_leave(struct __xrun_fast_guard *__g) {
  __asm__ __volatile__("movl %0, %%fs:%c1" : : "r"(__g->__prev), "i"(__XRUN_TIB_EXC_CHAIN)
                       : "memory");
  if (__builtin_expect(__g->__slot != 0, 0)) __xrun_stream_deferred();
}

/* The stream's lock, taken if it is free (checked only, with one thread):
   non-zero when the path may go on. */
static __inline__ __attribute__((__always_inline__)) int __xrun_fast_take(FILE *__f) {
  short __free = -1;
  if (!__xrun_threads_started) return __f->_lock.__count == -1;
  if (!__atomic_compare_exchange_n(&__f->_lock.__count, &__free, (short)0, 0,
                                   __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
    return 0;
  __asm__ __volatile__("incl %%fs:%c0" : : "i"(__XRUN_TIB_LOCK_DEPTH) : "memory");
  return 1;
}

/* Lets go of what __xrun_fast_take took: waiters are handed the lock by
   the library; a thread told to end meanwhile ends when its last lock
   goes. */
static __inline__ __attribute__((__always_inline__)) void __xrun_fast_drop(FILE *__f) {
  unsigned char __last;
  if (!__xrun_threads_started) return;
  if (__builtin_expect(__atomic_sub_fetch(&__f->_lock.__count, 1, __ATOMIC_RELEASE) >= 0, 0)) {
    __atomic_add_fetch(&__f->_lock.__count, 1, __ATOMIC_RELAXED);
    __xrun_stream_release(__f);
    return;
  }
  __asm__ __volatile__("decl %%fs:%c1\n\tsetz %0" : "=q"(__last) : "i"(__XRUN_TIB_LOCK_DEPTH)
                       : "memory", "cc");
  if (__last) {
    unsigned long __pending;
    __asm__ __volatile__("movl %%fs:%c1, %0" : "=r"(__pending) : "i"(__XRUN_TIB_EXIT_PENDING));
    if (__pending) __xrun_exit_if_pending();
  }
}

/* getc's common case in place; `__locked` 0 for getc_unlocked, whose
   caller holds the stream (or is alone with it) and takes no lock. */
static __inline__ __attribute__((__always_inline__)) int __xrun_getc_inline(FILE *__f,
                                                                          int __locked) {
  struct __xrun_fast_guard __g;
  int __c = -2;
  __xrun_fast_enter(&__g);
  if (__f && (!__locked || __xrun_fast_take(__f))) {
    /* Last operation a read, nothing pushed back, no error, bytes left. */
    if (__f->_lastop == 1 && __f->_npush == 0 && !(__f->_flags & 2) && __f->_count != 0) {
      unsigned char *__p = __f->_ptr;
      /* A text stream's carriage return may begin a line end. */
      if (*__p != '\r' || !__f->_text) {
        __c = *__p;
        __f->_ptr = __p + 1;
        --__f->_count;
      }
    }
    if (__locked) __xrun_fast_drop(__f);
  }
  __xrun_fast_leave(&__g);
  return __c != -2 ? __c : (getc)(__f);
}

static __inline__ __attribute__((__always_inline__)) int __xrun_putc_inline(int __b, FILE *__f,
                                                                          int __locked) {
  struct __xrun_fast_guard __g;
  int __r = -2;
  __xrun_fast_enter(&__g);
  if (__f && (!__locked || __xrun_fast_take(__f))) {
    /* Last operation a write, no error, room in the buffer; a line feed of
       a stream that is not fully buffered ends a line. */
    if (__f->_lastop == 2 && !(__f->_flags & 2) && __f->_count < __f->_bufsize &&
        ((unsigned char)__b != '\n' || __f->_buffering == 1)) {
      unsigned char *__p = __f->_ptr;
      *__p = (unsigned char)__b;
      __f->_ptr = __p + 1;
      ++__f->_count;
      __r = (unsigned char)__b;
    }
    if (__locked) __xrun_fast_drop(__f);
  }
  __xrun_fast_leave(&__g);
  return __r != -2 ? __r : (putc)(__b, __f);
}

static __inline__ __attribute__((__always_inline__)) int __xrun_getc_fast(FILE *__f) {
  return __xrun_getc_inline(__f, 1);
}
static __inline__ __attribute__((__always_inline__)) int __xrun_putc_fast(int __b, FILE *__f) {
  return __xrun_putc_inline(__b, __f, 1);
}

#define getc(stream) __xrun_getc_fast(stream)
#define putc(c, stream) __xrun_putc_fast((c), (stream))
#define getchar() __xrun_getc_fast(stdin)
#define putchar(c) __xrun_putc_fast((c), stdout)
#define getc_unlocked(stream) __xrun_getc_inline((stream), 0)
#define putc_unlocked(c, stream) __xrun_putc_inline((c), (stream), 0)
#define getchar_unlocked() __xrun_getc_inline(stdin, 0)
#define putchar_unlocked(c) __xrun_putc_inline((c), stdout, 0)

#endif

#endif
