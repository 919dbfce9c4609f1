// unlocked.cpp - getc_unlocked, getchar_unlocked, putc_unlocked and
// putchar_unlocked as functions (<stdio.h> serves them in place): the
// bodies of getc and putc, whose lock step passes over a stream the caller
// holds by flockfile.
#include <stdio.h>

extern "C" int __xrun_fgetc(FILE *f);
extern "C" int __xrun_fputc(int c, FILE *f);

extern "C" int getc_unlocked(FILE *f) { return __xrun_fgetc(f); }
extern "C" int getchar_unlocked(void) { return __xrun_fgetc(stdin); }
extern "C" int putc_unlocked(int c, FILE *f) { return __xrun_fputc(c, f); }
extern "C" int putchar_unlocked(int c) { return __xrun_fputc(c, stdout); }
