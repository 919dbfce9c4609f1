// dup.cpp - _dup: a new handle for the same open file.
#include <io.h>

#include "io/dup_handle.h"

extern "C" int _dup(int handle) {
  unsigned long target = 0xFFFFFFFFul;
  return xrun::io::dup_handle(handle, &target) == 0 ? (int)target : -1;
}
