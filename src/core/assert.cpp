// assert.cpp - _assert: reports a failed assertion, then aborts.
#include <assert.h>
#include <stdlib.h>
#include <xrun.h>

extern "C" void _assert(const char *expression, const char *file, int line) {
  char number[12];
  _itoa(line, number, 10);
  const char *inserts[3] = {expression, file, number};
  _PrintErrMsg(101, inserts, 3);
  abort();
}
