// entry.h - the bodies of the locale functions that hold the locale lock.
// Their exported names (guarded_i386.S) run them with _critlib_except
// registered; the library's own callers use these names directly.
#pragma once

extern "C" {
char *__xrun_setlocale(int category, const char *name);
}
