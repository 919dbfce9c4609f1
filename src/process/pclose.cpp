// pclose.cpp - pclose: closes a stream popen opened, waits for its command
// to end and returns its status as system reports it: the exit code, or
// 99 when the command processor ended abnormally.
#include <errno.h>
#include <stdio.h>
#include <xrun_host.h>

#include "core/error.h"
#include "process/exec.h"
#include "process/pipe_children.h"

extern "C" int pclose(FILE *stream) {
  unsigned long pid = 0;
  if (!stream || !xrun::process::pipe_child_take(stream, &pid)) {
    xrun::core::set_errno(EINVAL);
    return -1;
  }
  // Closing first: a command that reads its input sees its end now.
  // A failed close (output the command no longer read) leaves the child's
  // status still to be reported.
  __xrun_process_fclose(stream);
  HostResultCodes result{0, 0};
  unsigned long ended = 0;
  HOSTRC rc = HostWaitChild(HOST_WAIT_CHILD, HOST_WAIT_BLOCK, &result, &ended, pid);
  if (rc != HOST_OK) {
    if (rc == HOST_NO_CHILDREN || rc == HOST_NO_SUCH_CHILD) xrun::core::set_errno(ECHILD);
    else xrun::core::set_host_error(rc);
    return -1;
  }
  return result.termination != 0 ? 99 : (int)result.result;
}
