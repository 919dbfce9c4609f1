// strerror.cpp - strerror: the text of an error number, in the calling
// thread's strerror buffer (the next call in the thread reuses it).
#include <string.h>
#include <xrun.h>

extern "C" char *strerror(int number) { return _GetErrMsg(&number, nullptr); }
