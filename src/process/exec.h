// exec.h - the core of the spawn and exec families and of system: program
// path resolution, the argument and environment blocks the host's program
// loader takes, and _execpgm, which runs the child.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

extern "C" {
// Guarded entries (guarded_i386.S): these take library locks, so they run
// with _critlib_except registered, as the exported functions do.
//
// The process environment as an environment block (malloc'd), built under
// the environment lock; null with errno set. `function` and the two sites
// name a failed release: `alloc_site` after a failed allocation, `site`
// otherwise.
char *__xrun_process_env_block(const char *function, int alloc_site, int site);
char *__xrun_process_getenv(const char *name);
int __xrun_process_flushall(void);
int __xrun_process_fcloseall(void);
// The stream functions popen and pclose use.
FILE *__xrun_process_fdopen(int handle, const char *mode);
int __xrun_process_fclose(FILE *stream);
}

namespace xrun::process {

// Program paths hold at most 260 bytes with their NUL.
inline constexpr size_t kPathMax = 260;

// No argument or environment block is larger: sizes are checked against
// it as they are summed, so that they cannot wrap round.
inline constexpr size_t kBlockMax = 0x7FFFFFFF;

// The arguments of a call: an array, or the call's own argument list
// (argument 0, then the variable arguments up to a null pointer; for the
// e forms the environment array follows that null).
class ArgList {
 public:
  // A null array has no arguments.
  explicit ArgList(const char *const *array) : array_(array), is_array_(true) {}
  ArgList(const char *first, va_list rest) : first_(first), is_array_(false) {
    va_copy(rest_, rest);
  }
  ArgList(const ArgList &o)
      : array_(o.array_), first_(o.first_), is_array_(o.is_array_), started_(o.started_),
        ended_(o.ended_) {
    if (!is_array_) va_copy(rest_, o.rest_);
  }
  ArgList &operator=(const ArgList &) = delete;
  ~ArgList() {
    if (!is_array_) va_end(rest_);
  }
  // The next argument; null at the end (and never past it).
  const char *next();
  // The list form's environment array, which follows the null.
  const char *const *environment_after_end();

 private:
  const char *const *array_ = nullptr;
  const char *first_ = nullptr;
  bool is_array_;
  va_list rest_;
  bool started_ = false;
  bool ended_ = false;
};

// The program file for `name`, newly allocated; null with errno set. With
// `search`, a name without a directory or drive is looked for in the
// current directory and then along PATH.
char *resolve_program(const char *name, bool search);

// The argument block for the arguments, with `path` standing for a
// missing or empty argument 0; newly allocated, or null with errno 13.
char *argument_block(ArgList args, const char *path);

// Runs the child: mode 0 waits for it, 1 starts it, 2 starts it and ends
// this process. Frees `path` and `args` on every path. envp: an
// environment array, or null for the process environment.
int execpgm(int mode, char *path, char *args, const char *const *envp);

// The command processor of system and popen into path (kPathMax bytes):
// 1 found (*comspec tells whether it is COMSPEC's), 0 none (errno
// ENOCMDPROC), -1 failed (errno set).
int find_processor(char *path, bool *comspec);

// The processor's argument block for a command: "<processor>" (COMSPEC's
// path, or "cmd.exe"), NUL, "/c <command>", NUL, NUL; malloc'd, or null
// with errno ENOMEM.
char *command_block(const char *command, const char *path, bool comspec);

// Where a spawn or exec form takes the child's environment from.
enum class EnvFrom {
  kProcess,  // the process environment (the forms without e)
  kArray,    // the array argument (the v...e forms)
  kList,     // the array after the argument list's null (the l...e forms)
};

// A whole spawn or exec call: the mode check (spawn only), resolution,
// the blocks and _execpgm. envp is the array for EnvFrom::kArray.
int spawn(int mode, bool check_mode, const char *name, bool search, ArgList args,
          EnvFrom from, const char *const *envp = nullptr);

}  // namespace xrun::process
