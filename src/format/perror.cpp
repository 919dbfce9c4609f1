// perror.cpp - perror: the text of errno, behind "prefix: " when a prefix
// is given, and a newline, on stderr. Returns what the write returns.
#include <stdio.h>
#include <xrun.h>

extern "C" int perror(const char *prefix) {
  return fprintf(stderr, "%s\n", _GetErrMsg(nullptr, prefix));
}
