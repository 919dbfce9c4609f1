// mkstemp.cpp - mkstemp: makes a new file from a name template and opens
// it. Each try creates the file exclusively through the handle layer (it
// fails when the name exists, links included), so no other program can
// have the file first; the file is readable and writable by its owner
// alone and opened for reading and writing in binary mode, which keeps
// the bytes the program writes as they are.
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "fs/fs.h"
#include "io/handles.h"

using namespace xrun::fs;

extern "C" int mkstemp(char *name_template) {
  char *x = template_letters(name_template);
  if (!x) {
    set_errno(EINVAL);
    return -1;
  }
  for (int tries = 0; tries < kTemplateTries; ++tries) {
    fill_letters(x);
    int h = xrun::io::open_handle(name_template, O_RDWR | O_CREAT | O_EXCL | O_BINARY, SH_DENYNO,
                                  S_IREAD | S_IWRITE, HOST_ATTR_PRIVATE);
    if (h >= 0) return h;
    if (errno != EEXIST) return -1;
  }
  return -1;  // every name tried was taken: errno is EEXIST
}
