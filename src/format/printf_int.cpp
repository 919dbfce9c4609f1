// printf_int.cpp - the integer conversions d, i, o, u, x, X and p.
#include "format/printf_convert.h"

namespace xrun::format {

int convert_integer(Sink *sink, Directive *d) {
  int conv = d->conversion;
  int32_t raw = fetch_int(d);
  if (d->size == 'h') raw = (int16_t)raw;
  int prec = d->precision;
  if (prec < 0) prec = 1;
  else d->flags &= ~(uint32_t)kZero;  // a precision disables zero padding
  bool hex = conv == 'x' || conv == 'X' || conv == 'p';
  unsigned base = conv == 'o' ? 8 : hex ? 16 : 10;
  const char *alphabet = (conv == 'X' || conv == 'p') ? "0123456789ABCDEF" : "0123456789abcdef";

  char prefix[2];
  int prefix_len = 0;
  uint32_t value = (uint32_t)raw;
  if (conv == 'd' || conv == 'i') {
    if (raw < 0) {
      prefix[prefix_len++] = '-';
      value = 0u - (uint32_t)raw;
    } else if (d->flags & kPlus) {
      prefix[prefix_len++] = '+';
    } else if (d->flags & kSpace) {
      prefix[prefix_len++] = ' ';
    }
  }
  if (d->size == 'h') value &= 0xFFFF;

  char digits[12];
  int n = 0;
  for (uint32_t v = value; v; v /= base) digits[sizeof digits - 1 - n++] = alphabet[v % base];
  const char *first = digits + sizeof digits - n;
  if ((d->flags & kAlternate) && n > 0) {
    if (conv == 'o') {
      digits[sizeof digits - 1 - n++] = '0';
      first = digits + sizeof digits - n;
    } else if (hex) {
      prefix[0] = '0';
      prefix[1] = conv == 'x' ? 'x' : 'X';
      prefix_len = 2;
    }
  }
  int zeros = prec > n ? prec - n : 0;
  int fill = d->width - n - zeros - prefix_len;
  if (fill < 0) fill = 0;
  int a, b;
  if (d->flags & kLeft) {
    // The zeros follow the prefix: a negative fill goes after the text.
    a = sink->write(sink, prefix, prefix_len, -zeros, '0');
    b = a < 0 ? -1 : sink->write(sink, first, n, -fill, ' ');
  } else if (d->flags & kZero) {
    a = sink->write(sink, prefix, prefix_len, 0, '0');
    b = a < 0 ? -1 : sink->write(sink, first, n, zeros + fill, '0');
  } else {
    a = sink->write(sink, prefix, prefix_len, fill, ' ');
    b = a < 0 ? -1 : sink->write(sink, first, n, zeros, '0');
  }
  return a < 0 || b < 0 ? kWriteFailed : a + b;
}

}  // namespace xrun::format
