// process.cpp - process set-up and end, information blocks, sleeping and
// system items.
//
// __host_process_start runs first in every program: it finds the kernel's
// fast system-call entry, gives the first thread its information block on
// %fs, builds the process information block, loads the library (the entry
// the start-up object hands over, with reason 0) and then runs the
// program's start-up routine. At process end the same entry is called
// again with reason 1.
#include "host/console.h"
#include "host/host.h"

extern "C" void __host_sigreturn();

namespace xrun::host {

using namespace linux;

ProcessState g_process;

namespace {

alignas(64) Tib g_first_tib;
// The library's load and free entry, as the start-up object gave it; null
// once the library has been freed.
LibraryEntry g_library_entry;

void write_stderr(const char *s) { sys(SYS_write, 2, s, cstrlen(s)); }

void install_thread_block(Tib *tib) {
  user_desc d{(uint32_t)-1, (uint32_t)tib, 0xfffff, 0x51};
  long r = sys(SYS_set_thread_area, &d);
  if (sys_failed(r)) {
    write_stderr("xrunlib: cannot install the thread information block\n");
    sys(SYS_exit_group, 255);
  }
  g_process.tls_entry = d.entry_number;
  uint16_t sel = (uint16_t)(d.entry_number * 8 + 3);
  __asm__ volatile("movw %0, %%fs" ::"r"(sel) : "memory");
}

// Builds the command-line and environment blocks in one host allocation.
void build_process_blocks(int argc, char **argv, char **envp) {
  size_t cmd = 2, env = 1;
  for (int i = 0; i < argc; ++i) cmd += cstrlen(argv[i]) + 1;
  for (char **e = envp; *e; ++e) env += cstrlen(*e) + 1;
  size_t total = round_up((uint32_t)(cmd + env + 2), kPageSize);
  long p = sys(SYS_mmap2, 0, total, PROT_READ | PROT_WRITE,
               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (sys_failed(p)) return;
  char *c = (char *)p;
  char *out = c;
  // program name, NUL, arguments separated by blanks, NUL, NUL
  if (argc > 0) {
    for (const char *s = argv[0]; *s; ++s) *out++ = *s;
  }
  *out++ = 0;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) *out++ = ' ';
    for (const char *s = argv[i]; *s; ++s) *out++ = *s;
  }
  *out++ = 0;
  *out++ = 0;
  char *e = out;
  for (char **v = envp; *v; ++v) {
    for (const char *s = *v; *s; ++s) *out++ = *s;
    *out++ = 0;
  }
  *out++ = 0;
  g_process.pib.cmdline = c;
  g_process.pib.environment = e;
}

}  // namespace

// Blocks the calling thread for ever; used by a second thread that tries to
// end the process while another one already does.
[[noreturn]] static void wait_to_be_ended() {
  static volatile int32_t never = 0;
  for (;;) futex_wait(&never, 0, false, nullptr);
}

static unsigned long g_exit_status;

static void watchdog_handler(int, void *, void *) {
  for (;;) sys(SYS_exit_group, g_exit_status);
}

// Ends the process: the other threads first, then the calling thread's
// exit unwind, then the library's free entry; then the process ends with
// the status, or dies of `sig` when that is not 0.
static volatile unsigned long g_exiting_tid;

[[noreturn]] static void finish_process(unsigned long status, int sig) {
  if (__atomic_exchange_n(&g_process.exiting, 1, __ATOMIC_ACQ_REL)) {
    // A fault in the ending thread's own teardown ends it now; any other
    // thread waits to be ended.
    if (g_exiting_tid != HostCurrentTid()) wait_to_be_ended();
    if (sig) restore_default_and_raise(sig);
    for (;;) sys(SYS_exit_group, g_exit_status);
  }
  g_exiting_tid = HostCurrentTid();
  g_exit_status = status;
  // The terminal gets its own modes back before anything else can fail.
  console::restore_modes();
  if (!threads_end_others()) {
    // A thread would not end: it holds a library lock and does not let it
    // go. Tear down anyway, but never hang: a watchdog ends the process if
    // the teardown waits for that lock.
    kernel_sigaction sa{};
    sa.handler = (void *)&watchdog_handler;
    sa.flags = SA_SIGINFO | SA_RESTORER;
    sa.restorer = &__host_sigreturn;
    sys(SYS_rt_sigaction, SIGALRM, &sa, 0, 8);
    sys(SYS_alarm, 5);
  }
  exit_unwind();
  if (LibraryEntry entry = __atomic_exchange_n(&g_library_entry, nullptr, __ATOMIC_ACQ_REL))
    entry(0, 1);
  console::restore_modes();
  // Children that ended and were never waited for are collected; those
  // still running go on under the system's reaper.
  int32_t child_status;
  while (sys(SYS_wait4, -1, &child_status, WNOHANG, 0) > 0) {
  }
  if (sig) restore_default_and_raise(sig);
  for (;;) sys(SYS_exit_group, status);
}

[[noreturn]] void end_process(unsigned long status) { finish_process(status, 0); }

[[noreturn]] void end_process_by_signal(int sig) { finish_process(128 + (unsigned)sig, sig); }

const char *process_env(const char *name) {
  size_t n = cstrlen(name);
  for (char **e = g_process.pib.envp; e && *e; ++e) {
    const char *s = *e;
    size_t k = 0;
    while (k < n && s[k] == name[k]) ++k;
    if (k == n && s[n] == '=') return s + n + 1;
  }
  return nullptr;
}

}  // namespace xrun::host

using namespace xrun::host;
using namespace xrun::host::linux;

extern "C" [[noreturn]] void __host_process_start(
    uint32_t *sp, void (*program)(int, char **, char **), LibraryEntry library) {
  int argc = (int)sp[0];
  char **argv = (char **)(sp + 1);
  char **envp = argv + argc + 1;
  char **e = envp;
  while (*e) ++e;
  uint32_t *aux = (uint32_t *)(e + 1);
  for (; aux[0] != AT_NULL; aux += 2) {
    if (aux[0] == AT_SYSINFO && aux[1] != 0) __host_sysgate = (void *)aux[1];
    if (aux[0] == AT_PHDR) g_process.phdr = (const void *)aux[1];
    if (aux[0] == AT_PHNUM) g_process.phnum = aux[1];
    if (aux[0] == AT_SYSINFO_EHDR) vdso_init((const void *)aux[1]);
  }

  Tib *tib = &g_first_tib;
  tib->pub.exc_chain = HOST_END_OF_CHAIN;
  tib->pub.self = &tib->pub;
  tib->pub.tid = 1;
  tib->pub.version = 1;
  uint32_t top = (uint32_t)sp;
  for (char **v = argv; *v; ++v) top = top > (uint32_t)*v ? top : (uint32_t)*v;
  for (char **v = envp; *v; ++v) top = top > (uint32_t)*v ? top : (uint32_t)*v;
  top = round_up(top + 1, kPageSize);
  tib->pub.stack_end = (void *)top;
  tib->pub.stack_base = (void *)(top - 8 * 1024 * 1024);
  install_thread_block(tib);

  g_process.pib.pid = (unsigned long)sys(SYS_getpid);
  g_process.pib.ppid = (unsigned long)sys(SYS_getppid);
  g_process.pib.argc = argc;
  g_process.pib.argv = argv;
  g_process.pib.envp = envp;
  g_process.uid = (uint32_t)sys(SYS_getuid32);
  build_process_blocks(argc, argv, envp);
  threads_init_first(tib);
  exceptions_init();

  // Load the library.
  if (library(0, 0) == 0) {
    write_stderr("xrunlib: the runtime library failed to initialise\n");
    for (;;) sys(SYS_exit_group, 255);
  }
  g_library_entry = library;
  program(argc, argv, envp);
  end_process(0);
}

extern "C" {

HOSTRC HostGetInfoBlocks(HostThreadInfo **ptib, HostProcessInfo **ppib) {
  if (ptib) *ptib = HostCurrentTib();
  if (ppib) *ppib = &g_process.pib;
  return HOST_OK;
}

HOSTRC HostSleep(unsigned long ms) {
  if (ms == 0) {
    sys(SYS_sched_yield);
    return HOST_OK;
  }
  timespec32 ts{(int32_t)(ms / 1000), (int32_t)((ms % 1000) * 1000000)};
  long r = sys(SYS_nanosleep, &ts, 0);
  return r == -E_INTR ? HOST_INTERRUPT : HOST_OK;
}

HOSTRC HostQueryProcessIds(HostProcessIds *ids) {
  if (!ids) return HOST_INVALID_PARAMETER;
  ids->ppid = (unsigned long)sys(SYS_getppid);
  ids->uid = (unsigned long)sys(SYS_getuid32);
  ids->euid = (unsigned long)sys(SYS_geteuid32);
  ids->gid = (unsigned long)sys(SYS_getgid32);
  ids->egid = (unsigned long)sys(SYS_getegid32);
  return HOST_OK;
}

HOSTRC HostQueryProcessors(unsigned long *online) {
  if (!online) return HOST_INVALID_PARAMETER;
  // The processors the process may be scheduled on: the affinity mask
  // counts what a container or a taskset leaves it.
  uint32_t mask[32] = {};
  long r = sys(SYS_sched_getaffinity, 0, sizeof mask, mask);
  unsigned long n = 0;
  if (!sys_failed(r))
    for (long i = 0; i < r / 4; ++i) n += (unsigned long)__builtin_popcount(mask[i]);
  *online = n ? n : 1;
  return HOST_OK;
}

HOSTRC HostQuerySysInfo(unsigned long first, unsigned long last, void *buf,
                        unsigned long size) {
  if (first < 1 || last > HOST_QSV_LAST || first > last || !buf)
    return HOST_INVALID_PARAMETER;
  if (size < 4 * (last - first + 1)) return 111;  // buffer overflow
  uint32_t *out = (uint32_t *)buf;
  for (unsigned long item = first; item <= last; ++item) {
    uint32_t v = 0;
    switch (item) {
      case HOST_QSV_MAX_PATH_LENGTH: v = 260; break;
      case 2: v = 16; break;              // text sessions
      case 3: v = 16; break;              // graphical sessions
      case 4: v = 0; break;               // virtual machines
      case 5: v = 3; break;               // boot drive: C
      case 6: v = 1; break;               // dynamic priority variation
      case 7: v = 3; break;               // maximum wait, seconds
      case 8: v = 32; break;              // minimum time slice, ms
      case 9: v = 248; break;             // maximum time slice, ms
      case HOST_QSV_PAGE_SIZE: v = kPageSize; break;
      case HOST_QSV_VERSION_MAJOR: v = XRUN_VERSION_MAJOR; break;
      case HOST_QSV_VERSION_MINOR: v = XRUN_VERSION_MINOR; break;
      case HOST_QSV_VERSION_REVISION: v = 0; break;
      case HOST_QSV_MS_COUNT: v = (uint32_t)clock_ms(CLOCK_BOOTTIME); break;
      case HOST_QSV_TIME_LOW: v = (uint32_t)(clock_ms(CLOCK_REALTIME) / 1000); break;
    }
    *out++ = v;
  }
  return HOST_OK;
}

void HostExitIfPending(void) {
  HostThreadInfo *t = HostCurrentTib();
  if (t->exit_pending && t->lock_depth == 0) end_thread_for_process_end();
}

}  // extern "C"
