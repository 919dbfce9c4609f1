/* string.h - memory blocks and byte strings.

   Comparisons read bytes as unsigned values. A character argument is an
   int of which the low byte is used. The case-insensitive functions follow
   the case maps of the current LC_CTYPE locale. */
#ifndef _STRING_H
#define _STRING_H

#include <_xrun_defs.h>

__XRUN_BEGIN_DECLS

/* Memory blocks. memcmp gives -1, 0 or 1; memicmp the difference of the
   first pair of bytes whose lower-case forms differ. */
void *memcpy(void *__restrict dst, const void *__restrict src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *dst, int c, size_t n);
void *memchr(const void *s, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
void *memccpy(void *__restrict dst, const void *__restrict src, int c, size_t n);
int memicmp(const void *a, const void *b, size_t n);

/* Byte strings. strcmp gives the difference of the first pair of bytes
   that differ (-255 to 255); strncmp -1, 0 or 1. */
size_t strlen(const char *s);
char *strcpy(char *__restrict dst, const char *__restrict src);
char *strcat(char *__restrict dst, const char *__restrict src);
char *strncpy(char *__restrict dst, const char *__restrict src, size_t n);
char *strncat(char *__restrict dst, const char *__restrict src, size_t n);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
char *strchr(const char *s, int c);
char *strrchr(const char *s, int c);
size_t strspn(const char *s, const char *set);
size_t strcspn(const char *s, const char *set);
char *strpbrk(const char *s, const char *set);
char *strstr(const char *s, const char *pattern);
char *strtok(char *__restrict s, const char *__restrict delimiters);
char *strdup(const char *s);
/* Collation by the current LC_COLLATE locale; in the C locale strcoll
   orders as strcmp does and strxfrm's key is the string itself. strxfrm
   returns the key's length, and stores at most n bytes of it, the last of
   them a 0. */
int strcoll(const char *a, const char *b);
size_t strxfrm(char *__restrict dst, const char *__restrict src, size_t n);

/* POSIX: at most n bytes of a string (its length, the copy), and strtok
   with the position kept where the caller says. */
size_t strnlen(const char *s, size_t n);
char *strndup(const char *s, size_t n);
char *strtok_r(char *__restrict s, const char *__restrict delimiters,
               char **__restrict position);
/* POSIX and BSD: strsep cuts the next field at any delimiter (empty
   fields count; *position becomes null after the last); stpcpy and stpncpy
   return the end of the copy; memmem finds a byte pattern in a block;
   strcasestr a pattern with case ignored (as strcasecmp compares).
   strlcpy and strlcat store at most size bytes, always terminated, and
   return the length the whole result would have. */
char *strsep(char **__restrict position, const char *__restrict delimiters);
char *stpcpy(char *__restrict dst, const char *__restrict src);
char *stpncpy(char *__restrict dst, const char *__restrict src, size_t n);
void *memmem(const void *block, size_t n, const void *pattern, size_t m);
char *strcasestr(const char *s, const char *pattern);
size_t strlcpy(char *__restrict dst, const char *__restrict src, size_t size);
size_t strlcat(char *__restrict dst, const char *__restrict src, size_t size);

/* Case-insensitive comparison (both sides lowered) and in-place editing. */
int stricmp(const char *a, const char *b);
int strcmpi(const char *a, const char *b);
int strnicmp(const char *a, const char *b, size_t n);
/* Their POSIX names (also in strings.h). */
int strcasecmp(const char *a, const char *b);
int strncasecmp(const char *a, const char *b, size_t n);
char *strlwr(char *s);
char *strupr(char *s);
char *strset(char *s, int c);
char *strnset(char *s, int c, size_t n);
char *strrev(char *s);

/* Texts of error numbers, in buffers of the calling thread. strerror
   reuses one buffer per thread; _strerror gives the text of errno behind
   "prefix: " with a newline appended, or null if no buffer can be had. */
char *strerror(int number);
char *_strerror(const char *prefix);
/* POSIX: the text of an error number in the caller's buffer: 0, ERANGE
   when it does not fit (as much as fits is stored, terminated), EINVAL for
   a number errno.h does not name. errno is left alone. strsignal: a
   constant description of a signal number. */
int strerror_r(int number, char *buf, size_t size);
char *strsignal(int number);

__XRUN_END_DECLS

#endif
