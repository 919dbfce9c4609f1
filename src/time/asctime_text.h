// asctime_text.h - the 26-byte text of asctime and ctime, in the calling
// thread's buffer or the caller's.
#pragma once

#include <time.h>

namespace xrun::time {

// The text's size with its NUL.
inline constexpr unsigned kAsctimeSize = 26;

// "Www Mmm dd hh:mm:ss yyyy\n" of *t; null for a null record or when the
// thread's buffer cannot be made.
char *asctime_text(const struct tm *t);
// The same text into buf (kAsctimeSize bytes), which it returns.
char *asctime_into(const struct tm *t, char *buf);

}  // namespace xrun::time
