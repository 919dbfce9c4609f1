// full_path.cpp - the full host name of a path, by the rules of _fullpath.
#include <errno.h>
#include <string.h>

#include "io/handles.h"
#include "io/stream.h"

namespace xrun::io {

char *full_path(char *buf, const char *path, size_t size) {
  if (!path) path = ".";
  size_t n = strlen(path);
  if (n >= 260) {
    errno = ERANGE;
    return nullptr;
  }
  char name[262];
  memcpy(name, path, n + 1);
  // "dir\" names the directory; "C:" the current directory of that drive.
  if (n > 1 && name[n - 1] == '\\' && name[n - 2] != ':' && name[n - 2] != '\\') {
    name[--n] = 0;
  } else if (n > 1 && name[n - 1] == ':') {
    name[n++] = '.';
    name[n] = 0;
  }
  HOSTRC rc = HostQueryPathInfo(name, HOST_INFO_FULL_NAME, buf, size);
  if (rc != 0) {
    if (rc == HOST_BUFFER_OVERFLOW) {
      errno = ERANGE;
    } else {
      set_host_error(rc);
    }
    return nullptr;
  }
  for (char *p = buf; *p; ++p)
    if (*p == '/') *p = '\\';
  return buf;
}

}  // namespace xrun::io
