/* process.h - threads and per-thread storage. */
#ifndef _PROCESS_H
#define _PROCESS_H

#include <_xrun_defs.h>

__XRUN_BEGIN_DECLS

/* Starts a thread running start(arg); returns its identifier, or -1 with
   errno EHOSTERR and _doserrno set. The second argument is not used. */
int _beginthread(void (*start)(void *), void *unused, unsigned stack_size,
                 void *arg);
void _endthread(void) __XRUN_NORETURN;

/* Addresses of the calling thread's own words. */
void **_threadstore(void);
void **__cppstore(void);
unsigned long *__threadid(void);

/* Dynamic modules. */
int _loadmod(const char *name, unsigned long *handle);
int _freemod(unsigned long handle);

void exit(int status) __XRUN_NORETURN;
void _exit(int status) __XRUN_NORETURN;

__XRUN_END_DECLS

#endif
