/* stdio.h - streams: the stream control block, opening, closing and
 * buffering. */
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
int _rmtmp(void);
int setvbuf(FILE *__restrict stream, char *__restrict buf, int mode, size_t size);
void setbuf(FILE *__restrict stream, char *__restrict buf);
int _fileno(FILE *stream);

__XRUN_END_DECLS

#endif
