// internal_err.cpp - _internal_err: reports a broken library structure and
// ends the program at once, without flushing streams (fast end), status 99.
#include "core/internal_err.h"

#include <stdlib.h>
#include <xrun.h>

#include "core/global.h"

// Nothing on this path allocates or touches the thread's data block: the
// structure found broken may be one of them.
extern "C" void _internal_err(const char *function, int site) {
  char number[12];
  _ltoa(site, number, 10);
  const char *inserts[2] = {function ? function : "?", number};
  _PrintErrMsg(99, inserts, 2);
  xrun::core::set_fast_end();
  _terminate(99);
}
