// child.cpp - child programs: HostExecProgram and HostWaitChild.
//
// A child is started the way a vfork does it: clone with CLONE_VM and
// CLONE_VFORK on a small stack of its own, so that nothing of the parent
// is copied; the calling thread waits until the child has started its
// program (or failed to, which it reports through a word in the shared
// memory). Before execve the child sets every signal to its default
// action and unblocks them all: while it shares the parent's memory no
// handler of the parent may run in it, and the program it starts expects
// a clean slate (this host ignores SIGPIPE for itself, not for children).
//
// A child run synchronously is registered while it runs, so that a wait
// for any child in another thread (HostWaitChild with pid 0) that happens
// to collect it hands its end over instead of taking it.
#include "host/console.h"
#include "host/files.h"

extern "C" long __host_spawn(unsigned long flags, void *stack_top, void (*fn)(void *),
                             void *arg);

namespace xrun::host {

using namespace linux;
using files::rc_from;
using files::rc_from_path;
using files::to_linux;

namespace {

constexpr uint32_t kChildStack = 16 * 1024;

struct ChildStart {
  const char *path;
  char *const *argv;
  char *const *envp;
  const unsigned long *std_handles;  // null: the process's own
  volatile long error;  // set by the child when execve failed
};

constexpr long kDupFdCloexec = 1030;  // F_DUPFD_CLOEXEC

// Puts the handles asked for in place as the child's 0, 1 and 2. A source
// that is itself one of 0 to 2 is copied out of the way first, so that
// the order of the copies cannot overwrite it; the handles named lose
// nothing in the parent (the child has its own handle table).
long set_std_handles(const unsigned long *std) {
  long src[3];
  for (int i = 0; i < 3; ++i) {
    src[i] = std[i] == HOST_SAME_HANDLE ? -1 : (long)std[i];
    if (src[i] >= 0 && src[i] < 3 && src[i] != i) {
      long r = sys(SYS_fcntl64, src[i], kDupFdCloexec, 3);
      if (sys_failed(r)) return r;
      src[i] = r;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (src[i] < 0) continue;
    long r = src[i] == i ? sys(SYS_fcntl64, i, F_SETFD, 0) : sys(SYS_dup2, src[i], i);
    if (sys_failed(r)) return r;
  }
  return 0;
}

[[noreturn]] void child_main(void *arg) {
  ChildStart *c = (ChildStart *)arg;
  if (c->std_handles) {
    long r = set_std_handles(c->std_handles);
    if (r) {
      c->error = r;
      for (;;) sys(SYS_exit, 127);
    }
  }
  for (int sig = 1; sig <= NSIG; ++sig) {
    if (sig == SIGKILL || sig == SIGSTOP) continue;
    kernel_sigaction old{};
    if (sys_failed(sys(SYS_rt_sigaction, sig, 0, &old, 8)) || old.handler == nullptr) continue;
    kernel_sigaction dfl{};
    sys(SYS_rt_sigaction, sig, &dfl, 0, 8);
  }
  uint32_t none[2] = {0, 0};
  sys(SYS_rt_sigprocmask, SIG_SETMASK, none, 0, 8);
  long r = sys(SYS_execve, c->path, c->argv, c->envp);
  c->error = r;
  for (;;) sys(SYS_exit, 127);
}

// Children run synchronously, while they run.
struct SyncChild {
  int32_t pid;              // 0: a free slot
  volatile int32_t handed;  // 1 once another wait collected it
  int32_t status;           // the wait status it collected
};
constexpr unsigned kSyncSlots = 64;
Mutex g_children;
SyncChild g_sync[kSyncSlots];

SyncChild *find_sync(int32_t pid) {
  for (SyncChild &s : g_sync)
    if (s.pid == pid) return &s;
  return nullptr;
}

void to_result(int32_t status, HostResultCodes *r) {
  if ((status & 0x7F) == 0) {
    r->termination = 0;
    r->result = (uint32_t)(status >> 8) & 0xFF;
  } else {
    r->termination = (uint32_t)status & 0xFF;
    r->result = 0;
  }
}

// Collects child `pid` (a synchronous one, slot `s` when it got one).
int32_t collect_sync(int32_t pid, SyncChild *s) {
  int32_t status = 0;
  long r;
  do r = sys(SYS_wait4, pid, &status, 0, 0);
  while (r == -E_INTR);
  if (s) {
    if (r != pid) {
      // Another wait took it: the end arrives in the slot.
      while (!__atomic_load_n(&s->handed, __ATOMIC_ACQUIRE))
        futex_wait(&s->handed, 0, false, nullptr);
      status = s->status;
    }
    MutexGuard guard(g_children);
    s->pid = 0;
  }
  return status;
}

bool ends_in_exe(const char *p, size_t n) {
  if (n < 5 || p[n - 4] != '.' || p[n - 5] == '/') return false;
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? (char)(c - 32) : c; };
  return up(p[n - 3]) == 'E' && up(p[n - 2]) == 'X' && up(p[n - 1]) == 'E';
}

// The Linux file to run for a host name: "X.EXE" that is not there is
// "X". 0, or the code for a name that cannot be run.
HOSTRC find_program(const char *name, char *path, size_t room) {
  if (HOSTRC rc = to_linux(name, path, room)) return rc;
  stat64 st;
  long r = sys(SYS_stat64, path, &st);
  size_t n = cstrlen(path);
  if (r == -E_NOENT && ends_in_exe(path, n)) {
    path[n - 4] = 0;
    r = sys(SYS_stat64, path, &st);
    if (sys_failed(r)) path[n - 4] = '.';
  }
  if (sys_failed(r)) return rc_from_path(r, path);
  uint32_t type = st.st_mode & S_IFMT;
  if (type == S_IFDIR) return HOST_ACCESS_DENIED;
  if (type != S_IFREG || (st.st_mode & 0111) == 0) return HOST_NOT_EXECUTABLE;
  return HOST_OK;
}

HOSTRC exec_error(long r) {
  switch (-r) {
    case E_NOEXEC:
    case E_LIBBAD:
    case E_INVAL:
    case E_NOENT:   // the file is there: its interpreter is not
    case E_ISDIR:
      return HOST_NOT_EXECUTABLE;
    case E_2BIG: return HOST_INVALID_PARAMETER;
    case E_AGAIN: return HOST_NO_PROC_SLOTS;
    default: return rc_from(r);
  }
}

void name_failure(char *failed, unsigned long room, const char *name) {
  if (!failed || room == 0) return;
  unsigned long i = 0;
  for (; name && name[i] && i + 1 < room; ++i) failed[i] = name[i];
  failed[i] = 0;
}

}  // namespace

}  // namespace xrun::host

using namespace xrun::host;
using namespace xrun::host::linux;

extern "C" {

HOSTRC HostExecProgramStd(char *failed, unsigned long failed_len, unsigned long flags,
                          const char *args, const char *env, HostResultCodes *result,
                          const char *name, const unsigned long std_handles[3]) {
  if (!name || !result || (flags != HOST_EXEC_SYNC && flags != HOST_EXEC_ASYNCRESULT))
    return HOST_INVALID_PARAMETER;
  if (std_handles)
    for (int i = 0; i < 3; ++i)
      if (std_handles[i] != HOST_SAME_HANDLE &&
          (files::bad_handle(std_handles[i]) ||
           sys_failed(sys(SYS_fcntl64, std_handles[i], F_GETFD))))
        return HOST_INVALID_HANDLE;
  char path[files::kLinuxPathMax];
  HOSTRC rc = find_program(name, path, sizeof path);
  if (rc != HOST_OK) {
    name_failure(failed, failed_len, name);
    return rc;
  }

  // The argument vector: argument 0, then the rest cut at every blank.
  const char *arg0 = args ? args : name;
  const char *rest = args ? args + cstrlen(args) + 1 : "";
  size_t rest_len = cstrlen(rest);
  size_t words = 0;
  if (rest_len) {
    words = 1;
    for (size_t i = 0; i < rest_len; ++i) words += rest[i] == ' ';
  }
  size_t envc = 0;
  if (env) {
    for (const char *e = env; *e; e += cstrlen(e) + 1) ++envc;
  } else {
    for (char **e = g_process.pib.envp; e && *e; ++e) ++envc;
  }
  uint64_t need = (uint64_t)kChildStack + (words + envc + 3) * sizeof(char *) + rest_len + 1;
  if (need > 0x7FFF0000u) return HOST_NOT_ENOUGH_MEMORY;
  uint32_t size = round_up((uint32_t)need, kPageSize);
  long m = sys(SYS_mmap2, 0, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (sys_failed(m)) return HOST_NOT_ENOUGH_MEMORY;
  char *base = (char *)m;
  char **argv = (char **)(base + kChildStack);
  char **envp = argv + words + 2;
  char *copy = (char *)(envp + envc + 1);
  argv[0] = (char *)arg0;
  if (words) {
    for (size_t i = 0; i <= rest_len; ++i) copy[i] = rest[i];
    size_t w = 1;
    argv[w++] = copy;
    for (size_t i = 0; i < rest_len; ++i) {
      if (copy[i] == ' ') {
        copy[i] = 0;
        argv[w++] = copy + i + 1;
      }
    }
  }
  argv[words + 1] = nullptr;
  if (env) {
    size_t i = 0;
    for (const char *e = env; *e; e += cstrlen(e) + 1) envp[i++] = (char *)e;
  } else {
    for (size_t i = 0; i < envc; ++i) envp[i] = g_process.pib.envp[i];
  }
  envp[envc] = nullptr;

  // The child gets the terminal as the user had it.
  console::restore_modes();

  ChildStart start{path, argv, envp, std_handles, 0};
  uint32_t all[2] = {0xFFFFFFFFu, 0xFFFFFFFFu}, old[2];
  bool sync = flags == HOST_EXEC_SYNC;
  SyncChild *slot = nullptr;
  long pid;
  {
    // Held until the child is registered: a wait for any child that
    // collects it meanwhile finds it registered (see HostWaitChild).
    MutexGuard guard(g_children);
    sys(SYS_rt_sigprocmask, SIG_BLOCK, all, old, 8);
    unsigned long clone_flags = (unsigned long)CLONE_VM | CLONE_VFORK | (unsigned long)SIGCHLD;
    pid = __host_spawn(clone_flags, base + kChildStack, &child_main, &start);
    sys(SYS_rt_sigprocmask, SIG_SETMASK, old, 0, 8);
    if (!sys_failed(pid) && (sync || start.error)) {
      slot = find_sync(0);
      if (slot) {
        slot->pid = (int32_t)pid;
        slot->handed = 0;
      }
    }
  }
  sys(SYS_munmap, base, size);
  if (sys_failed(pid)) {
    name_failure(failed, failed_len, name);
    return pid == -E_AGAIN ? HOST_NO_PROC_SLOTS : HOST_NOT_ENOUGH_MEMORY;
  }
  if (start.error) {
    collect_sync((int32_t)pid, slot);
    name_failure(failed, failed_len, name);
    return exec_error(start.error);
  }
  if (!sync) {
    result->termination = (unsigned long)pid;
    result->result = 0;
    return HOST_OK;
  }
  to_result(collect_sync((int32_t)pid, slot), result);
  return HOST_OK;
}

HOSTRC HostExecProgram(char *failed, unsigned long failed_len, unsigned long flags,
                       const char *args, const char *env, HostResultCodes *result,
                       const char *name) {
  return HostExecProgramStd(failed, failed_len, flags, args, env, result, name, nullptr);
}

HOSTRC HostWaitChild(unsigned long action, unsigned long option, HostResultCodes *result,
                     unsigned long *ended, unsigned long pid) {
  if (action > HOST_WAIT_TREE || option > HOST_WAIT_NOBLOCK || !result || !ended)
    return HOST_INVALID_PARAMETER;
  if (pid > 0x7FFFFFFFul) return HOST_NO_SUCH_CHILD;
  if (pid) {
    MutexGuard guard(g_children);
    if (find_sync((int32_t)pid)) return HOST_NO_SUCH_CHILD;  // another wait's child
  }
  for (;;) {
    int32_t status = 0;
    long r = sys(SYS_wait4, pid ? (long)pid : -1L, &status,
                 option == HOST_WAIT_NOBLOCK ? (long)WNOHANG : 0L, 0);
    if (r == -E_INTR) continue;
    if (r == -E_CHILD) return pid ? HOST_NO_SUCH_CHILD : HOST_NO_CHILDREN;
    if (sys_failed(r)) return HOST_INVALID_PARAMETER;
    if (r == 0) return HOST_TIMEOUT;
    if (!pid) {
      MutexGuard guard(g_children);
      if (SyncChild *s = find_sync((int32_t)r)) {
        // Run synchronously by another thread: its end is that thread's.
        s->status = status;
        __atomic_store_n(&s->handed, 1, __ATOMIC_RELEASE);
        futex_wake(&s->handed, 1, false);
        continue;
      }
    }
    to_result(status, result);
    *ended = (unsigned long)r;
    return HOST_OK;
  }
}

}  // extern "C"
