// system.cpp - system: runs a command through the command processor and
// waits for it.
#include <stdlib.h>
#include <xrun_host.h>

#include "core/error.h"
#include "heap/entry.h"
#include "process/exec.h"

using xrun::process::kPathMax;

extern "C" int system(const char *command) {
  char path[kPathMax];
  bool comspec;
  int found = xrun::process::find_processor(path, &comspec);
  if (!command) return found == 1 ? 1 : 0;
  if (found != 1) return -1;

  char *args = xrun::process::command_block(command, path, comspec);
  if (!args) return -1;
  char *env = __xrun_process_env_block("system", 418, 446);
  if (!env) {
    __xrun_free(args);
    return -1;
  }
  char failed[kPathMax];
  HostResultCodes result{0, 0};
  unsigned long rc =
      HostExecProgram(failed, sizeof failed, HOST_EXEC_SYNC, args, env, &result, path);
  __xrun_free(args);
  __xrun_free(env);
  if (rc != HOST_OK) {
    xrun::core::set_host_error(rc);
    return -1;
  }
  return result.termination != 0 ? 99 : (int)result.result;
}
