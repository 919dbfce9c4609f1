// gets.cpp - gets: reads a line of standard input, without its line feed
// and without a limit.
#include "io/stream.h"

using namespace xrun::io;

extern "C" char *__xrun_gets(char *buf) {
  FILE *f = stdin;
  if (!take_stream(f)) return nullptr;
  char *r = nullptr;
  if (read_checks(f)) {
    bool lf;
    size_t got = read_line(f, (unsigned char *)buf, (size_t)-1 / 2, &lf);
    if (got) {
      f->_lastop = kOpRead;
      buf[lf ? got - 1 : got] = 0;
      if (!(f->_flags & kError)) r = buf;
    }
  }
  release_stream(f, "gets", 1);
  return r;
}
