// internal_err.cpp - _internal_err: reports a broken library structure and
// ends the program at once, without flushing streams (fast end), status 99.
#include "core/internal_err.h"

#include <stdlib.h>
#include <xrun_host.h>

#include "core/global.h"

namespace {

void put(const char *s) {
  unsigned long n = 0, w;
  while (s[n]) ++n;
  HostWrite(2, s, n, &w);
}

}  // namespace

extern "C" void _internal_err(const char *function, int site) {
  // The report line; the message-file text replaces it once the runtime
  // messages exist.
  char num[12];
  int i = 11;
  num[i] = 0;
  unsigned u = site < 0 ? 0u - (unsigned)site : (unsigned)site;
  do { num[--i] = (char)('0' + u % 10); u /= 10; } while (u);
  if (site < 0) num[--i] = '-';
  put("Internal library error in function ");
  put(function ? function : "?");
  put(", site ");
  put(num + i);
  put(".\r\n");
  xrun::core::set_fast_end();
  _terminate(99);
}
