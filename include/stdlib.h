/* stdlib.h - general utilities. */
#ifndef _STDLIB_H
#define _STDLIB_H

#include <_xrun_defs.h>

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX 32767

#define __XRUN_ONLY_WCHAR_T
#include <_xrun_wchar.h>
#undef __XRUN_ONLY_WCHAR_T

typedef int (*_onexit_t)(void);

/* Results of div and ldiv: the quotient, truncated towards zero, and the
   remainder, which carries the dividend's sign. */
typedef struct _div_t {
  int quot;
  int rem;
} div_t;
typedef struct _ldiv_t {
  long quot;
  long rem;
} ldiv_t;
typedef struct _lldiv_t {
  long long quot;
  long long rem;
} lldiv_t;

/* Sizes of path names and their parts, with the terminating NUL. */
#define _MAX_PATH  260
#define _MAX_DRIVE 3
#define _MAX_DIR   256
#define _MAX_FNAME 256
#define _MAX_EXT   256

__XRUN_BEGIN_DECLS

/* Path names. _fullpath: the full name ("C:\dir\name") of path (null:
   "."), into buf of `size` bytes or a new 260-byte malloc block when buf
   is null; null with errno set (ERANGE when it does not fit).
   _splitpath: the drive ("C:"), the directory up to its last separator,
   the name and the extension from the last period; each part goes where
   its pointer is not null, cut to _MAX_DRIVE, _MAX_DIR, _MAX_FNAME and
   _MAX_EXT bytes. _makepath: the parts joined, a separator after the
   directory and a period before the extension where they are missing;
   empty and null parts add nothing. A result longer than _MAX_PATH bytes
   is not stored: out becomes empty and errno ERANGE. */
char *_fullpath(char *buf, const char *path, size_t size);
void _splitpath(const char *path, char *drive, char *dir, char *name, char *ext);
void _makepath(char *out, const char *drive, const char *dir, const char *name,
               const char *ext);
/* POSIX names. realpath: the full name as _fullpath gives it ("C:\dir\name",
   no links resolved), into resolved (at least _MAX_PATH bytes) or a new
   malloc block when it is null; null with errno ENOENT when the name does
   not exist, ENAMETOOLONG when it is too long. mkdtemp: as mkstemp
   (below) for a directory, which only its owner may use; the template, or
   null with errno (EINVAL, EEXIST, ENOENT, EACCES) and the template as it
   was given. */
char *realpath(const char *__restrict path, char *__restrict resolved);
char *mkdtemp(char *tmpl);

/* Allocation (the heaps are declared in malloc.h). */
void *(malloc)(size_t size) __XRUN_NOTHROW;
void *(calloc)(size_t count, size_t size) __XRUN_NOTHROW;
void *(realloc)(void *ptr, size_t size) __XRUN_NOTHROW;
void (free)(void *ptr) __XRUN_NOTHROW;
/* Blocks at an address that is a multiple of `align`, a power of two,
   freed with free. aligned_alloc (C11): null with errno EINVAL for another
   alignment, ENOMEM when there is no room. posix_memalign: 0 with the
   block in *out, or EINVAL (align not a power of two at least
   sizeof(void *)) or ENOMEM, errno untouched; a size of 0 gives null, as
   malloc(0) does. */
void *aligned_alloc(size_t align, size_t size) __XRUN_NOTHROW;
int posix_memalign(void **out, size_t align, size_t size) __XRUN_NOTHROW;

/* Ending the program. */
void exit(int status) __XRUN_NORETURN;
void _exit(int status) __XRUN_NORETURN;
/* C99's name of _exit: ends at once, without the exit list or flushing. */
void _Exit(int status) __XRUN_NORETURN;
void _terminate(int status) __XRUN_NORETURN;
int atexit(void (*func)(void));
_onexit_t _onexit(_onexit_t func);

void abort(void) __XRUN_NORETURN;

/* Number conversion. */
long strtol(const char *__restrict text, char **__restrict end, int base);
unsigned long strtoul(const char *__restrict text, char **__restrict end, int base);
long long strtoll(const char *__restrict text, char **__restrict end, int base);
unsigned long long strtoull(const char *__restrict text, char **__restrict end, int base);
int atoi(const char *text);
long atol(const char *text);
long long atoll(const char *text);
char *_itoa(int value, char *buffer, int radix);
char *_ltoa(long value, char *buffer, int radix);
char *_ultoa(unsigned long value, char *buffer, int radix);
/* Text to floating point: white space, a sign, decimal digits with one
   decimal point (the locale's) and an exponent. The first 20 significant
   digits count (21 for long double), rounded to nearest; a result beyond
   the range, or below the normal range, is infinity or zero with errno
   ERANGE (not for the ato forms). The ieee names and the long double ones
   also accept INFINITY, INF and NAN in any case. */
double strtod(const char *__restrict text, char **__restrict end);
double _strtodieee(const char *__restrict text, char **__restrict end);
float strtof(const char *__restrict text, char **__restrict end);
long double strtold(const char *__restrict text, char **__restrict end);
double atof(const char *text);
double _atofieee(const char *text);
long double _atold(const char *text);
/* The digits of a double in the calling thread's buffer: significant
   digits (_ecvt) or digits after the decimal point (_fcvt); and a short
   display form in the caller's buffer (_gcvt). */
char *_ecvt(double value, int digits, int *point, int *sign);
char *_fcvt(double value, int digits, int *point, int *sign);
char *_gcvt(double value, int digits, char *buffer);

/* The environment: the library's copy. _putenv (and putenv, its POSIX
   name) makes the caller's string an entry; setenv copies name and value
   into a new entry; unsetenv takes a name's entries out. */
char *getenv(const char *name);
int _putenv(const char *string);
int putenv(char *string);
int setenv(const char *name, const char *value, int overwrite);
int unsetenv(const char *name);
void _searchenv(const char *file, const char *variable, char *result);
extern char **_environ;

/* Runs a command through the command processor: the program COMSPEC
   names, else CMD.EXE from the current directory or along PATH, with
   "/c" and the command. Its exit code, 99 when it ended abnormally, -1
   on failure. system(NULL): 1 when there is a command processor, else 0
   (errno ENOCMDPROC). */
int system(const char *command);

/* Sorting and searching through the caller's comparison function, whose
   result's sign alone counts. */
void qsort(void *base, size_t count, size_t size,
           int (*compare)(const void *, const void *));
void *bsearch(const void *key, const void *base, size_t count, size_t size,
              int (*compare)(const void *, const void *));

/* Pseudo-random numbers, 0 to RAND_MAX, from a seed per thread. */
int rand(void);
void srand(unsigned int seed);
/* rand's generator on the caller's seed word. */
int rand_r(unsigned int *seed);
/* 0 to 2^31 - 1 from one state per process, apart from rand's. */
long random(void);
void srandom(unsigned int seed);
/* The POSIX 48-bit generator: X = (a X + c) mod 2^48, a = 0x5DEECE66D,
   c = 11 (lcong48 sets others). drand48 and erand48: [0, 1); lrand48 and
   nrand48: 0 to 2^31 - 1; mrand48 and jrand48: -2^31 to 2^31 - 1. The e,
   n and j forms step the caller's three words (low word first). */
double drand48(void);
double erand48(unsigned short xsubi[3]);
long lrand48(void);
long nrand48(unsigned short xsubi[3]);
long mrand48(void);
long jrand48(unsigned short xsubi[3]);
void srand48(long seed);
unsigned short *seed48(unsigned short seed[3]);
void lcong48(unsigned short param[7]);

/* Integer arithmetic. */
int abs(int value);
long labs(long value);
long long llabs(long long value);
div_t div(int numerator, int denominator);
ldiv_t ldiv(long numerator, long denominator);
lldiv_t lldiv(long long numerator, long long denominator);

/* Copies n bytes from src to dst, swapping each pair. */
void _swab(char *src, char *dst, int n);

/* ---- Multibyte characters (locale). ----
   MB_CUR_MAX is the longest character of the current code set, in bytes
   (2 in the C locale, whose double-byte characters are those of the host's
   code page). The conversions return -1 for an invalid character. */
extern int _mb_cur_max;
#define MB_CUR_MAX _mb_cur_max
int mblen(const char *s, size_t n);
int mbtowc(wchar_t *__restrict pwc, const char *__restrict s, size_t n);
int wctomb(char *s, wchar_t w);
size_t mbstowcs(wchar_t *__restrict dst, const char *__restrict src, size_t n);
size_t wcstombs(char *__restrict dst, const wchar_t *__restrict src, size_t n);
/* ---- end multibyte characters ---- */

/* Classifies an answer by the current LC_MESSAGES locale: 1 yes, 0 no,
   -1 neither. */
int _rpmatch(const char *answer);

/* Threads. */
int _beginthread(void (*start)(void *), void *unused, unsigned stack_size,
                 void *arg);
void _endthread(void) __XRUN_NORETURN;
void **_threadstore(void);

/* Host version, set at start-up. */
extern unsigned char _osmajor;
extern unsigned char _osminor;
extern int _osmode;

/* Replaces the last six characters of tmpl, which must be "XXXXXX"
   (else EINVAL), so that it names a file that did not exist, creates that
   file (read and write by its owner alone, sharing nothing denied) and
   returns its handle,
   open for reading and writing in binary mode; -1 with errno (EEXIST when
   100 names were all taken) and tmpl as it was given. */
int mkstemp(char *tmpl);

__XRUN_END_DECLS

/* XRUN_DEBUG_HEAP routes this file's allocation calls to the debug heap. */
#include <_xrun_debug_heap.h>

#endif
