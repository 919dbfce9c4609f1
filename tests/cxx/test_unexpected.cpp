// test_unexpected.cpp - a dynamic throw list of g++ code
// (C++14): an allowed exception passes; one it does not allow makes
// unexpected run, with the thread's handler before the process's, and
// terminate after a handler that returns.
#include <exception>
#include <stdlib.h>
#include <string.h>
#include <xrun_cxx.h>
#include <xrun_host.h>

#include "xtest.h"

namespace {

void put(const char *s) {
  unsigned long w;
  HostWrite(1, s, strlen(s), &w);
}

void only_int(int what) throw(int) {
  if (what == 1) throw 'c';  // not an int
  throw 5;
}

}  // namespace

XT_TEST(allowed_exception_passes) {
  int got = 0;
  try {
    only_int(0);
  } catch (int v) {
    got = v;
  }
  XT_EQ(got, 5);
}

XT_TEST(end_violated_thread_handler) {
  std::set_unexpected([] {
    put("process ");
    _exit(50);
  });
  _set_mt_unexpected([] {
    put("thread\n");
    _exit(51);
  });
  only_int(1);
}

XT_TEST(end_violated_process_handler_then_terminate) {
  std::set_unexpected([] { put("unexpected "); });
  std::set_terminate([] {
    put("terminate\n");
    _exit(52);
  });
  only_int(1);
}

XT_MAIN
