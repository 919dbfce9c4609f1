// printf_parse.cpp - the directive parser of the formatting engine.
#include "format/printf_convert.h"

namespace xrun::format {

const char *parse_directive(const char *p, Directive *d) {
  d->flags = 0;
  d->width = 0;
  d->precision = -1;
  for (;; ++p) {
    switch (*p) {
      case ' ': d->flags |= kSpace; continue;
      case '#': d->flags |= kAlternate; continue;
      case '+': d->flags |= kPlus; continue;
      case '-': d->flags |= kLeft; continue;
      case '0': d->flags |= kZero; continue;
    }
    break;
  }
  if (*p == '*') {
    int w = fetch_int(d);
    if (w < 0) {
      d->flags |= kLeft;
      w = (int)(0u - (unsigned)w);
    }
    d->width = w;
    ++p;
  } else {
    // Digits of the C class table; the locale's table replaces it here.
    while (*p >= '0' && *p <= '9') d->width = d->width * 10 + (*p++ - '0');
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      d->precision = fetch_int(d);  // a negative value counts as none
      ++p;
    } else {
      d->precision = 0;
      while (*p >= '0' && *p <= '9') d->precision = d->precision * 10 + (*p++ - '0');
    }
  }
  if (*p == 'h' || *p == 'l' || *p == 'L') {
    d->size = (uint8_t)*p++;
  } else {
    d->size = ' ';
  }
  d->conversion = (uint8_t)*p;
  return p;
}

}  // namespace xrun::format
