// command_processor.cpp - the command processor that runs a command for
// system and popen (COMSPEC when it names a file, else CMD.EXE looked for
// in the current directory and then along PATH), and the argument block
// that hands it the command.
//
// Outside input decides what happens here, so it never ends the program:
// a COMSPEC too long for a program name is refused (ENOCMDPROC), and a
// host answer to the path query or the search other than the expected
// ones is reported (EHOSTERR with the host's code) instead of being
// taken for a broken library.
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <xrun_host.h>

#include "core/error.h"
#include "heap/entry.h"
#include "process/exec.h"

namespace xrun::process {

using core::set_errno;
using core::set_host_error;

int find_processor(char *path, bool *comspec) {
  *comspec = false;
  if (const char *c = __xrun_process_getenv("COMSPEC")) {
    size_t n = strlen(c);
    if (n + 1 > kPathMax) {
      set_errno(ENOCMDPROC);
      return 0;
    }
    memcpy(path, c, n + 1);
    HostFileStatus fs;
    unsigned long rc = HostQueryPathInfo(path, HOST_INFO_STANDARD, &fs, sizeof fs);
    if (rc == HOST_OK && !(fs.attributes & HOST_ATTR_DIRECTORY)) {
      *comspec = true;
      return 1;
    }
    if (rc != HOST_OK && rc != HOST_FILE_NOT_FOUND && rc != HOST_PATH_NOT_FOUND &&
        rc != HOST_INVALID_NAME && rc != HOST_FILENAME_EXCED_RANGE && rc != 253) {
      set_host_error(rc);
      return -1;
    }
  }
  const char *list = __xrun_process_getenv("PATH");
  if (!list) {
    set_errno(ENOCMDPROC);
    return 0;
  }
  unsigned long rc = HostSearchPath(HOST_SEARCH_CUR_DIRECTORY, list, "CMD.EXE", path, kPathMax);
  if (rc == HOST_OK) return 1;
  if (rc == HOST_FILE_NOT_FOUND) {
    set_errno(ENOCMDPROC);
    return 0;
  }
  set_host_error(rc);
  return -1;
}

char *command_block(const char *command, const char *path, bool comspec) {
  // "<processor>", NUL, "/c <command>", NUL, NUL.
  const char *name = comspec ? path : "cmd.exe";
  size_t name_len = strlen(name), command_len = strlen(command);
  char *args = (char *)__xrun_malloc(name_len + 1 + 3 + command_len + 2);
  if (!args) {
    set_errno(ENOMEM);
    return nullptr;
  }
  memcpy(args, name, name_len + 1);
  char *out = args + name_len + 1;
  memcpy(out, "/c ", 3);
  memcpy(out + 3, command, command_len);
  out[3 + command_len] = 0;
  out[3 + command_len + 1] = 0;
  return args;
}

}  // namespace xrun::process
