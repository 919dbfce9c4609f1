// mkdtemp.cpp - mkdtemp: makes a new directory from a name template, only
// its owner may use it. Each try makes the directory itself, which fails
// when the name exists, so the directory is always a new one.
#include <stdlib.h>

#include "fs/fs.h"

using namespace xrun::fs;

extern "C" char *mkdtemp(char *name_template) {
  char *x = template_letters(name_template);
  if (!x) {
    set_errno(EINVAL);
    return nullptr;
  }
  for (int tries = 0; tries < kTemplateTries; ++tries) {
    fill_letters(x);
    switch (HOSTRC rc = HostCreatePrivateDir(name_template)) {
      case HOST_OK: return name_template;
      case HOST_FILE_EXISTS: continue;
      case HOST_PATH_NOT_FOUND:
      case HOST_FILE_NOT_FOUND:
      case HOST_INVALID_NAME: set_errno(ENOENT); return nullptr;
      case HOST_ACCESS_DENIED: set_errno(EACCES); return nullptr;
      case HOST_FILENAME_EXCED_RANGE: set_errno(ENAMETOOLONG); return nullptr;
      default: set_host_error(rc); return nullptr;
    }
  }
  set_errno(EEXIST);
  return nullptr;
}
