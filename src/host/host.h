// host.h - internal state shared by the files of the host layer.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <xrun_host.h>

#include "host/syscall.h"

namespace xrun::host {

inline constexpr uint32_t kPageSize = 4096;
inline constexpr uint32_t kMaxThreads = 4096;      // identifiers 1 .. 4095
inline constexpr int kSigThreadEnd = 40;            // ends a thread at process end

inline uint32_t round_up(uint32_t v, uint32_t a) { return (v + a - 1) & ~(a - 1); }

// The length of a NUL-terminated string.
inline size_t cstrlen(const char *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// A separator between directories in a host name.
inline bool is_sep(char c) { return c == '/' || c == '\\'; }

// A thread's record of its end: the kernel clears `end_word` (and wakes its
// futex) when the thread has gone, so the process-end path can wait for it.
struct ThreadRecord {
  volatile int32_t end_word;   // kernel thread id while the thread lives
  uint32_t in_use;
};

// The full thread information block: the public part first, so that %fs:n
// reaches the fields of HostThreadInfo.
struct Tib {
  HostThreadInfo pub;
  int32_t ktid;                 // kernel thread id
  void *map_base;               // the thread's own mapping (stack, block,
  uint32_t map_size;            //   signal stack); null for the first thread
  HostThreadEntry entry;
  unsigned long param;
  ThreadRecord *rec;
  // Exception dispatches running on this thread, innermost last, by the
  // stack address of their frame (a dispatch whose frame lies below the
  // stack pointer was left by a jump) and the report each one handles.
  uint32_t dispatch_depth;
  HostExceptionReport *dispatching;
  uintptr_t dispatch_frame[16];
  HostExceptionReport *dispatch_report[16];
  // The thread's signal stack, [lo, hi): fault handlers run there, and a
  // dispatch abandoned there cannot be told by the stack pointer alone.
  uintptr_t sigstack_lo, sigstack_hi;
  bool ending;                      // the thread's end (and exit unwind) has begun
  // Set by HostRead once its system call has returned a result other than
  // an interruption; cleared by HostBeginBlockingCall.
  unsigned char call_done;
};
static_assert(offsetof(HostThreadInfo, exc_chain) == HOST_TIB_EXC_CHAIN);
static_assert(offsetof(HostThreadInfo, self) == HOST_TIB_SELF);
static_assert(offsetof(HostThreadInfo, tid) == HOST_TIB_TID);
static_assert(offsetof(HostThreadInfo, lock_depth) == HOST_TIB_LOCK_DEPTH);
static_assert(offsetof(HostThreadInfo, exit_pending) == HOST_TIB_EXIT_PENDING);

inline Tib *current_tib() { return (Tib *)HostCurrentTib(); }

// A small futex mutex for the host layer's own tables. Holding it counts as
// holding a lock, so the thread is not ended at process end meanwhile.
class Mutex {
 public:
  void lock();
  void unlock();

 private:
  int32_t state_ = 0;  // 0 free, 1 held, 2 held with waiters
};

class MutexGuard {
 public:
  explicit MutexGuard(Mutex &m) : m_(m) { m_.lock(); }
  ~MutexGuard() { m_.unlock(); }
  MutexGuard(const MutexGuard &) = delete;
  MutexGuard &operator=(const MutexGuard &) = delete;

 private:
  Mutex &m_;
};

// Process-wide host state.
struct ProcessState {
  HostProcessInfo pib;
  uint32_t tls_entry;           // GDT slot of the thread blocks
  uint32_t uid;
  volatile int32_t exiting;     // set once by the thread that ends the process
  const void *phdr;             // the program's headers (auxiliary vector)
  uint32_t phnum;
};
extern ProcessState g_process;

// futex helpers
long futex_wait(volatile int32_t *addr, int32_t val, bool shared,
                const linux::timespec32 *abs_monotonic);
long futex_wake(volatile int32_t *addr, int32_t count, bool shared);

// The kernel's vDSO image (AT_SYSINFO_EHDR; may be null): its clock
// functions are looked up once, at start.
void vdso_init(const void *image);
// A Linux clock's seconds and nanoseconds, without a system call where
// the vDSO can give them; the 64-bit time first, so that the real-time
// clock outlasts 2038.
void clock_read(int clock, int64_t *sec, uint32_t *nsec);

// Current time on a clock, in milliseconds.
uint64_t clock_ms(int clock);
// Absolute monotonic deadline `ms` milliseconds from now.
linux::timespec32 deadline_after(uint32_t ms);

// Opens /dev/shm/xrunlib-<uid><sep><name> (memory.cpp).
long open_shared_file(const char *name, char sep, unsigned long oflags, char *path,
                      size_t room);

// Lock-depth bookkeeping around the host's own critical sections.
void depth_enter();
void depth_leave();

// Thread identifiers and records (thread.cpp).
void threads_init_first(Tib *tib);
// Ends every other thread of the process; false if some would not end.
bool threads_end_others();

// Ends the whole process: the other threads, then the library's free entry,
// then the process itself (process.cpp).
[[noreturn]] void end_process(unsigned long status);

// The value of variable `name` in the environment the process started with,
// or null (process.cpp).
const char *process_env(const char *name);

// Exceptions (exception.cpp).
void exceptions_init();                  // process start: the fault handlers
// A write met a pipe without a reader: ends the process as Linux's default
// action for SIGPIPE does, unless the process was started with SIGPIPE
// ignored; then (or should the signal not end it) the host code of a broken
// pipe, 109.
HOSTRC broken_pipe();
// Console signals reach only the first thread: others start with them blocked.
void block_console_signals(uint32_t *old_mask);
void restore_signal_mask(const uint32_t *old_mask);
// Makes sig take its default action and sends it to the calling thread.
int restore_default_and_raise(int sig);
// The calling thread's exit unwind: every handler is called with the
// unwind and exit-unwind flags and the chain is emptied.
void exit_unwind();
// A thread told to end at process end: the termination exception, the exit
// unwind, then the thread is gone.
[[noreturn]] void end_thread_for_process_end();
// Ends the process as the given Linux signal would, after the other
// threads, the exit unwind and the library's free entry.
[[noreturn]] void end_process_by_signal(int sig);

// Set once a module is loaded: tells whether an address is a module's
// code, so that exception handlers in modules are accepted (exception.cpp).
extern bool (*g_module_code)(uintptr_t addr);

// A module's load and free entry: reason 0 loads, any other frees; 0 is
// failure.
typedef unsigned long (*LibraryEntry)(unsigned long module, unsigned long reason);

}  // namespace xrun::host
