/* mod_basic.c - a dynamic module for the tests: exports functions that
   call library functions and read library data, and counts its
   initialisation and termination in a variable of the program. */
#include <stdlib.h>
#include <string.h>

extern int xrt_module_events; /* defined by the program that loads it */

static int state = 1;

__attribute__((constructor)) static void started(void) {
  xrt_module_events += 1;
  state = 40;
}
__attribute__((destructor)) static void ended(void) { xrt_module_events += 100; }

int mod_add(int a, int b) { return a + b + state - 40; }

/* Library code and library data, both resolved when the module loads. */
unsigned long mod_len(const char *s) { return strlen(s) * 10 + (unsigned long)_osmode; }

char *mod_dup_env(const char *name) { return getenv(name); }
