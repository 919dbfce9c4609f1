// test_static_cxx.cpp - static C++ objects of a program: constructed before
// main, destroyed at process end in reverse order (through __cxa_atexit,
// not the exit list), and not destroyed after _exit.
#include <stdlib.h>
#include <xrun_host.h>

static void say(const char *s) {
  unsigned long n = 0, w;
  while (s[n]) ++n;
  HostWrite(1, s, n, &w);
}

struct Noisy {
  const char *name;
  explicit Noisy(const char *n) : name(n) {
    say("+");
    say(name);
    say(" ");
  }
  ~Noisy() {
    say("-");
    say(name);
    say(" ");
  }
};

static Noisy first("a");
static Noisy second("b");

static void local() { static Noisy l("local"); }

static void exit_fn() { say("atexit "); }

__attribute__((destructor)) static void c_destructor() { say("fini "); }

int main(int argc, char **argv) {
  atexit(exit_fn);
  say("main ");
  local();
  if (argc > 1 && argv[1][0] == '_') _exit(2);
  return 1;
}
