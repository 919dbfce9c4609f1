// strsignal.cpp - strsignal: a short description of a signal number, a
// constant text (the caller must not change it); "Unknown signal" for a
// number signal.h does not name.
#include <signal.h>
#include <string.h>

extern "C" char *strsignal(int number) {
  static const char *const kText[] = {
      "Unknown signal",            // 0
      "Illegal instruction",       // SIGILL
      "Segmentation fault",        // SIGSEGV
      "Floating-point exception",  // SIGFPE
      "Terminated",                // SIGTERM
      "Aborted",                   // SIGABRT
      "Interrupt",                 // SIGINT
      "User signal 1",             // SIGUSR1
      "User signal 2",             // SIGUSR2
      "User signal 3",             // SIGUSR3
      "Break",                     // SIGBREAK
  };
  static_assert(sizeof kText / sizeof kText[0] == SIGBREAK + 1);
  if (number < 0 || number > SIGBREAK) number = 0;
  return (char *)kText[number];
}
