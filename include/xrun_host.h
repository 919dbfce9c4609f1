/*
 * xrun_host.h - the host system services that xrunlib is built on.
 *
 * Every service returns 0 for success or a small host error code; handles,
 * identifiers and addresses come back through out-parameters, which are
 * valid only after a 0 result. The services are implemented by the
 * library's own host layer over Linux system calls, and programs may call
 * them directly.
 */
#ifndef _XRUN_HOST_H
#define _XRUN_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned long HOSTRC;
typedef unsigned long HEVENT;

/* Host error codes. */
#define HOST_OK                     0
#define HOST_FILE_NOT_FOUND         2
#define HOST_PATH_NOT_FOUND         3
#define HOST_TOO_MANY_OPEN_FILES    4
#define HOST_ACCESS_DENIED          5
#define HOST_INVALID_HANDLE         6
#define HOST_NOT_ENOUGH_MEMORY      8
#define HOST_INVALID_ACCESS         12
#define HOST_SHARING_VIOLATION      32
#define HOST_INVALID_PARAMETER      87
#define HOST_INTERRUPT              95
#define HOST_TOO_MANY_SEMAPHORES    100
#define HOST_OPEN_FAILED            110
#define HOST_INVALID_NAME           123
#define HOST_NO_MORE_THREADS        164
#define HOST_ALREADY_EXISTS         183
#define HOST_DUPLICATE_NAME         285
#define HOST_TOO_MANY_OPENS         291
#define HOST_SEM_NOT_FOUND          187
#define HOST_TIMEOUT                640

/* HostAllocMem / HostSetMem flags. */
#define HOST_PAG_READ      0x0001u
#define HOST_PAG_WRITE     0x0002u
#define HOST_PAG_EXECUTE   0x0004u
#define HOST_PAG_GUARD     0x0008u
#define HOST_PAG_COMMIT    0x0010u
#define HOST_PAG_DECOMMIT  0x0020u
#define HOST_OBJ_TILE      0x0040u
/* Tiled memory lies below this address. */
#define HOST_TILE_LIMIT    0x20000000u

/* HostCreateEvent attribute: the event can be opened by other processes. */
#define HOST_EVENT_SHARED  0x0001u

/* HostExit actions. */
#define HOST_EXIT_THREAD   0u
#define HOST_EXIT_PROCESS  1u

/* HostWaitEvent timeout that never expires. */
#define HOST_WAIT_FOREVER  (-1L)

/* End of an exception-registration chain. */
#define HOST_END_OF_CHAIN  ((void *)0xFFFFFFFF)

/*
 * Thread information block. Every thread has one, and the %fs segment
 * register addresses it, so that the current thread's block, identifier and
 * exception-registration chain are read without a system call.
 */
typedef struct HostThreadInfo {
  void *exc_chain;                 /* head of the exception-registration chain */
  void *stack_base;                /* lowest address of the thread's stack */
  void *stack_end;                 /* address just above the stack */
  struct HostThreadInfo *self;     /* linear address of this block */
  unsigned long tid;               /* thread identifier: 1 for the first thread */
  unsigned long version;           /* layout version of this block */
  /* Library locks the thread holds or waits for. While it is not zero the
     host defers ending the thread at process end, so that no lock is left
     held by a thread that no longer runs. */
  unsigned long lock_depth;
  /* Set by the host when it wants the thread to end once lock_depth is 0. */
  volatile unsigned long exit_pending;
} HostThreadInfo;

#define HOST_TIB_EXC_CHAIN    0
#define HOST_TIB_SELF         12
#define HOST_TIB_TID          16
#define HOST_TIB_LOCK_DEPTH   24
#define HOST_TIB_EXIT_PENDING 28

/* Process information block. */
typedef struct HostProcessInfo {
  unsigned long pid;               /* process identifier */
  unsigned long ppid;              /* parent's process identifier */
  unsigned long module;            /* module handle of the program */
  char *cmdline;                   /* program name, NUL, arguments, NUL, NUL */
  char *environment;               /* "NAME=value" strings, each NUL-ended, then NUL */
  unsigned long status;
  unsigned long type;
  int argc;                        /* the arguments as the program received them */
  char **argv;
  char **envp;
} HostProcessInfo;

/* The calling thread's information block. */
static inline HostThreadInfo *HostCurrentTib(void) {
  HostThreadInfo *t;
  __asm__("movl %%fs:12, %0" : "=r"(t));
  return t;
}

/* The calling thread's identifier, read straight from its block. */
static inline unsigned long HostCurrentTid(void) {
  unsigned long id;
  __asm__ volatile("movl %%fs:16, %0" : "=r"(id));
  return id;
}

/* Memory objects. */
HOSTRC HostAllocMem(void **mem, unsigned long size, unsigned long flags);
HOSTRC HostFreeMem(void *mem);
HOSTRC HostSetMem(void *mem, unsigned long size, unsigned long flags);
/* Named shared memory: the same address in every process that maps it. */
HOSTRC HostAllocSharedMem(void **mem, const char *name, unsigned long size,
                          unsigned long flags);
HOSTRC HostGetNamedSharedMem(void **mem, const char *name, unsigned long flags);

/* Event semaphores: a posted event stays posted until reset and wakes every
   waiter. */
HOSTRC HostCreateEvent(const char *name, HEVENT *event, unsigned long attr,
                       int posted);
HOSTRC HostOpenEvent(const char *name, HEVENT *event);
HOSTRC HostCloseEvent(HEVENT event);
HOSTRC HostPostEvent(HEVENT event);
HOSTRC HostResetEvent(HEVENT event);
HOSTRC HostWaitEvent(HEVENT event, long timeout_ms);

/* Threads and the process. */
typedef void (*HostThreadEntry)(unsigned long param);
HOSTRC HostCreateThread(unsigned long *tid, HostThreadEntry entry,
                        unsigned long param, unsigned long flags,
                        unsigned long stack_size);
void HostExit(unsigned long action, unsigned long result) __attribute__((noreturn));
HOSTRC HostSleep(unsigned long ms);
HOSTRC HostGetInfoBlocks(HostThreadInfo **tib, HostProcessInfo **pib);
HOSTRC HostQuerySysInfo(unsigned long first, unsigned long last, void *buf,
                        unsigned long size);

/* System items of HostQuerySysInfo. */
#define HOST_QSV_MAX_PATH_LENGTH  1
#define HOST_QSV_PAGE_SIZE        10
#define HOST_QSV_VERSION_MAJOR    11
#define HOST_QSV_VERSION_MINOR    12
#define HOST_QSV_VERSION_REVISION 13
#define HOST_QSV_MS_COUNT         14
#define HOST_QSV_TIME_LOW         15
#define HOST_QSV_LAST             15

/* Ends the calling thread if the host asked it to end while it held locks;
   called when the thread's lock depth has come back to 0. */
void HostExitIfPending(void);

/* ---- Dynamic modules. ------------------------------------------------ */

typedef unsigned long HMODULE;
/* Loads an i386 ELF shared object (built with xrun-cc -shared). A name with
   a directory is taken as it stands ("\" or "/" separate directories); a
   bare name is looked for in each directory of LIBPATH, then in the
   current directory; a name without an extension is also tried with
   ".DLL". A module already loaded is counted and its handle returned. On
   failure `failed` receives the module's name (cut to failed_len): codes 2
   not found, 11 not a loadable module, 127 an import that nothing exports,
   191 not an ELF file, 206 the name is too long. */
HOSTRC HostLoadModule(char *failed, unsigned long failed_len, const char *name,
                      HMODULE *module);
/* The address of the module's export `name` (ordinal must be 0); 127 when
   the module has none of that name. */
HOSTRC HostQueryProcAddr(HMODULE module, unsigned long ordinal, const char *name,
                         void **address);
/* Drops one load; the last runs the module's termination and unmaps it. */
HOSTRC HostFreeModule(HMODULE module);

/* Handle output: the part of the file services that start-up needs. */
HOSTRC HostWrite(unsigned long handle, const void *buf, unsigned long len,
                 unsigned long *written);

/* Kind of a handle (HostQueryHandleType). */
#define HOST_HANDTYPE_FILE    0
#define HOST_HANDTYPE_DEVICE  1
#define HOST_HANDTYPE_PIPE    2
HOSTRC HostQueryHandleType(unsigned long handle, unsigned long *type,
                           unsigned long *attributes);

/* Numbered messages: copies message `number` of the message file `file`
   into buf (at most `room` bytes, not NUL-terminated), with %1 .. %9
   replaced by the inserts, and stores its length. The file is looked for
   in each directory of DPATH, or else in the library's data directory.
   Codes: 2 no such file, 316 the text does not fit (the part that fits is
   there), 317 no such message, 318 the file cannot be read, 319 the file
   is not a message file. */
HOSTRC HostGetMessage(const char *const *inserts, unsigned long count, char *buf,
                      unsigned long room, unsigned long number, const char *file,
                      unsigned long *length);
#define HOST_MR_MID_NOT_FOUND     317
#define HOST_MR_INSUFFICIENT_ROOM 316
#define HOST_MR_UN_ACCESS         318
#define HOST_MR_UN_PERFORM        319

/* ---- Exceptions. ---------------------------------------------------- */

/* Exception numbers raised by the host. */
#define HOST_XCPT_GUARD_PAGE          0x80000001u
#define HOST_XCPT_UNABLE_TO_GROW_STACK 0x80010001u
#define HOST_XCPT_ACCESS_VIOLATION    0xC0000005u
#define HOST_XCPT_IN_PAGE_ERROR       0xC0000006u
#define HOST_XCPT_ILLEGAL_INSTRUCTION 0xC000001Cu
#define HOST_XCPT_INVALID_LOCK_SEQUENCE 0xC000001Du
#define HOST_XCPT_NONCONTINUABLE      0xC0000024u
#define HOST_XCPT_INVALID_DISPOSITION 0xC0000025u
#define HOST_XCPT_UNWIND              0xC0000026u
#define HOST_XCPT_BAD_STACK           0xC0000027u
#define HOST_XCPT_INVALID_UNWIND_TARGET 0xC0000028u
#define HOST_XCPT_ARRAY_BOUNDS        0xC0000093u
#define HOST_XCPT_FLOAT_DENORMAL      0xC0000094u
#define HOST_XCPT_FLOAT_DIVIDE_BY_ZERO 0xC0000095u
#define HOST_XCPT_FLOAT_INEXACT       0xC0000096u
#define HOST_XCPT_FLOAT_INVALID       0xC0000097u
#define HOST_XCPT_FLOAT_OVERFLOW      0xC0000098u
#define HOST_XCPT_FLOAT_STACK_CHECK   0xC0000099u
#define HOST_XCPT_FLOAT_UNDERFLOW     0xC000009Au
#define HOST_XCPT_INTEGER_DIVIDE_BY_ZERO 0xC000009Bu
#define HOST_XCPT_INTEGER_OVERFLOW    0xC000009Cu
#define HOST_XCPT_PRIVILEGED_INSTRUCTION 0xC000009Du
#define HOST_XCPT_DATATYPE_MISALIGNMENT 0xC000009Eu
#define HOST_XCPT_BREAKPOINT          0xC000009Fu
#define HOST_XCPT_SINGLE_STEP         0xC00000A0u
#define HOST_XCPT_PROCESS_TERMINATE   0xC0010001u
#define HOST_XCPT_ASYNC_PROCESS_TERMINATE 0xC0010002u
#define HOST_XCPT_SIGNAL              0xC0010003u

/* First parameter of HOST_XCPT_SIGNAL, and HostAckSignal's argument. */
#define HOST_SIG_INTR   1  /* interrupt (Ctrl-C, SIGINT) */
#define HOST_SIG_KILL   3  /* kill (SIGTERM) */
#define HOST_SIG_BREAK  4  /* break (Ctrl-Break, SIGQUIT) */

/* Report flags. */
#define HOST_EH_NONCONTINUABLE 0x01u
#define HOST_EH_UNWINDING      0x02u
#define HOST_EH_EXIT_UNWIND    0x04u
#define HOST_EH_STACK_INVALID  0x08u
#define HOST_EH_NESTED_CALL    0x10u

/* Handler results. */
#define HOST_XCPT_CONTINUE_SEARCH    0x00000000ul
#define HOST_XCPT_CONTINUE_EXECUTION 0xFFFFFFFFul

#define HOST_EXCEPTION_MAXPARAMS 4

typedef struct HostExceptionReport {
  unsigned long number;
  unsigned long flags;
  struct HostExceptionReport *nested;   /* report being handled when this one arose */
  void *address;                        /* where it arose */
  unsigned long nparams;
  unsigned long params[HOST_EXCEPTION_MAXPARAMS];
} HostExceptionReport;

/* Which parts of a context record are valid. */
#define HOST_CONTEXT_CONTROL        0x1u   /* ebp, eip, cs, eflags, esp, ss */
#define HOST_CONTEXT_INTEGER        0x2u   /* edi, esi, eax, ebx, ecx, edx */
#define HOST_CONTEXT_SEGMENTS       0x4u   /* gs, fs, es, ds */
#define HOST_CONTEXT_FLOATING_POINT 0x8u   /* the x87 environment and registers */

typedef struct HostContext {
  unsigned long flags;
  /* x87 environment: control, status, tag, instruction offset, instruction
     selector (opcode in the high half), operand offset, operand selector */
  unsigned long fpu_env[7];
  unsigned char fpu_regs[80];           /* ST(0) .. ST(7), 10 bytes each */
  unsigned long gs, fs, es, ds;
  unsigned long edi, esi, eax, ebx, ecx, edx;
  unsigned long ebp, eip, cs, eflags, esp, ss;
} HostContext;

struct HostRegistration;
typedef unsigned long (*HostExceptionHandler)(HostExceptionReport *report,
                                              struct HostRegistration *registration,
                                              HostContext *context, void *dispatcher);

/* Registration record, on the registering function's stack. */
typedef struct HostRegistration {
  struct HostRegistration *prev;
  HostExceptionHandler handler;
} HostRegistration;

/* Pushes a registration on the calling thread's chain, or takes it off. */
HOSTRC HostSetExceptionHandler(HostRegistration *registration);
HOSTRC HostUnsetExceptionHandler(HostRegistration *registration);
/* Dispatches a report on the calling thread's chain. Returns when a handler
   continued execution, or when nobody handled an exception that the program
   raised itself; a signal or termination exception that nobody handles ends
   the process. */
HOSTRC HostRaiseException(HostExceptionReport *report);
/* Calls, with the unwind flag, every handler registered after `target`
   (all of them for HOST_END_OF_CHAIN: the exit unwind), removes them and
   goes on at `resume` with the caller's registers, as if the call had
   returned there (or returns normally when `resume` is null). A null
   report stands for a plain unwind report. Returns an error, without
   resuming, when `target` is not on the chain. */
HOSTRC HostUnwindException(HostRegistration *target, void *resume,
                           HostExceptionReport *report);
/* Lets the next console signal of this kind be delivered. */
HOSTRC HostAckSignal(unsigned long signal);
/* 1: this process takes the console signals; 0: it lets them go. */
HOSTRC HostSetSignalFocus(unsigned long on);

#ifdef __cplusplus
}
#endif

#endif
