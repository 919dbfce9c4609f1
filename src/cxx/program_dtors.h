// program_dtors.h - the program's static destructors, run by the library's
// destructor pass at process end.
#pragma once

namespace xrun::cxx {
// Runs every function registered with __cxa_atexit, last first, then the
// program's .fini_array.
void run_program_destructors();
}
