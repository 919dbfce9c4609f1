// mkstemp.cpp - mkstemp: makes and opens a new file whose name is the
// template with its last six characters (XXXXXX) replaced.
//
// The file is created with O_EXCL, so that no other open can have made it
// first, and for its owner alone (mode 0600, as POSIX asks), so that no
// other user can read what goes into it; the handle is binary, since a
// program that asks for a handle of its own writes bytes through it.
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "fs/fs.h"
#include "io/handles.h"

using namespace xrun::fs;

namespace {

constexpr int kTries = 100;

}  // namespace

extern "C" int mkstemp(char *tmpl) {
  size_t n = 0;
  while (tmpl && tmpl[n]) ++n;
  bool ok = n >= 6;
  for (size_t i = n - 6; ok && i < n; ++i) ok = tmpl[i] == 'X';
  if (!ok) {
    set_errno(EINVAL);
    return -1;
  }
  char *draw = tmpl + n - 6;
  unsigned long state = random_start();
  for (int k = 0; k < kTries; ++k) {
    for (int i = 0; i < 6; ++i) draw[i] = kTempAlphabet[random_next(&state) % 36];
    int h = xrun::io::open_handle(tmpl, O_RDWR | O_CREAT | O_EXCL | O_BINARY, SH_DENYNO,
                                  S_IREAD | S_IWRITE, HOST_ATTR_PRIVATE);
    if (h >= 0) return h;
    if (xrun::core::thread_data()->errno_value != EEXIST) break;
  }
  // (errno is the last open's: EEXIST when every try met a file.)
  for (int i = 0; i < 6; ++i) draw[i] = 'X';
  return -1;
}
