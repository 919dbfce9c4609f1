// printf_sink.cpp - the memory write of the formatting engine.
#include <string.h>

#include "format/printf_convert.h"

namespace xrun::format {

// Copies the text and the fill characters to the target and advances it.
// Without a limit it writes without a bound check, as the memory modes
// do; with one (the wide functions' work buffer) it stores nothing beyond
// the limit but still counts it, so the result is the same.
int memory_write(Sink *sink, const char *text, int len, int fill, int fill_char) {
  int pad = fill < 0 ? -fill : fill;
  char *t = sink->target;
  if (!sink->limit) {
    if (fill > 0) t = (char *)memset(t, fill_char, pad) + pad;
    if (len) t = (char *)memcpy(t, text, len) + len;
    if (fill < 0) t = (char *)memset(t, fill_char, pad) + pad;
  } else {
    // The pointer stops at the bound: output beyond it is only counted
    // (by the result), so that no width, however large, can carry the
    // pointer round the end of the address space and back into memory.
    auto put = [&](const char *src, int n, bool fill_run) {
      uint32_t room = (uint32_t)(sink->limit - t);
      uint32_t k = (uint32_t)n < room ? (uint32_t)n : room;
      if (fill_run) memset(t, fill_char, k);
      else memcpy(t, src, k);
      t += k;
    };
    if (fill > 0) put(nullptr, pad, true);
    put(text, len, false);
    if (fill < 0) put(nullptr, pad, true);
  }
  sink->target = t;
  return len + pad;
}

}  // namespace xrun::format
