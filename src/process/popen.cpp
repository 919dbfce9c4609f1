// popen.cpp - popen: runs a command through the command processor, as
// system does, without waiting, with the child's standard output (mode
// "r") or standard input (mode "w") on a pipe whose other end is the
// stream returned.
//
// Both ends of the pipe are kept from child programs; the child gets its
// end only as its standard handle. So no child (this one or one that
// another popen starts later) holds the parent's end open, and a reader's
// end of file comes when the command ends.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <xrun_host.h>

#include "core/error.h"
#include "heap/entry.h"
#include "io/handles.h"
#include "process/exec.h"
#include "process/pipe_children.h"

namespace {

using xrun::core::set_errno;
using xrun::process::kPathMax;

// "r" or "w", then at most one of "b" (binary) and "t" (text, the
// default), and "e" (the parent's end is never inherited: accepted).
bool parse_mode(const char *mode, bool *reading, bool *binary) {
  if (!mode || (mode[0] != 'r' && mode[0] != 'w')) return false;
  *reading = mode[0] == 'r';
  *binary = false;
  bool kind = false, cloexec = false;
  for (const char *p = mode + 1; *p; ++p) {
    if ((*p == 'b' || *p == 't') && !kind) {
      kind = true;
      *binary = *p == 'b';
    } else if (*p == 'e' && !cloexec) {
      cloexec = true;
    } else {
      return false;
    }
  }
  return true;
}

void close_handle(int h) {
  xrun::io::handle_flags_clear(h);
  HostClose((unsigned long)h);
}

// A child whose stream could not be made: its pipe end is closed, so it
// ends (or reads end of file); it is collected so that it leaves nothing.
void collect(unsigned long pid) {
  HostResultCodes result{0, 0};
  unsigned long ended = 0;
  HostWaitChild(HOST_WAIT_CHILD, HOST_WAIT_BLOCK, &result, &ended, pid);
}

}  // namespace

extern "C" FILE *popen(const char *command, const char *mode) {
  bool reading, binary;
  if (!command || !parse_mode(mode, &reading, &binary)) {
    set_errno(EINVAL);
    return nullptr;
  }
  char path[kPathMax];
  bool comspec;
  if (xrun::process::find_processor(path, &comspec) != 1) return nullptr;
  xrun::process::PipeChild *entry = xrun::process::pipe_child_reserve();
  if (!entry) {
    set_errno(ENOMEM);
    return nullptr;
  }
  char *args = xrun::process::command_block(command, path, comspec);
  char *env = args ? __xrun_process_env_block("popen", 1, 2) : nullptr;
  int fds[2];
  if (!env || xrun::io::open_pipe(fds, O_NOINHERIT | (binary ? O_BINARY : O_TEXT)) != 0) {
    __xrun_free(args);
    __xrun_free(env);
    xrun::process::pipe_child_cancel(entry);
    return nullptr;
  }
  int mine = reading ? fds[0] : fds[1], theirs = reading ? fds[1] : fds[0];
  unsigned long std_handles[3] = {HOST_SAME_HANDLE, HOST_SAME_HANDLE, HOST_SAME_HANDLE};
  std_handles[reading ? 1 : 0] = (unsigned long)theirs;
  char failed[kPathMax];
  HostResultCodes result{0, 0};
  HOSTRC rc = HostExecProgramStd(failed, sizeof failed, HOST_EXEC_ASYNCRESULT, args, env,
                                 &result, path, std_handles);
  __xrun_free(args);
  __xrun_free(env);
  close_handle(theirs);
  if (rc != HOST_OK) {
    close_handle(mine);
    xrun::process::pipe_child_cancel(entry);
    xrun::core::set_host_error(rc);
    return nullptr;
  }
  unsigned long pid = result.termination;
  char stream_mode[3] = {reading ? 'r' : 'w', binary ? 'b' : '\0', 0};
  FILE *f = __xrun_process_fdopen(mine, stream_mode);
  if (!f) {
    int saved = errno;
    close_handle(mine);
    collect(pid);
    xrun::process::pipe_child_cancel(entry);
    set_errno(saved);
    return nullptr;
  }
  xrun::process::pipe_child_publish(entry, f, pid);
  return f;
}
