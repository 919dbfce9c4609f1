// int_scan.cpp - the integer scanner and the steps around it that strtol,
// strtoul, wcstol, wcstoul, atoi and atol share.
#include "format/int_scan.h"

#include <errno.h>
#include <limits.h>

#include "format/int_classify.h"

namespace xrun::format {
namespace {

// Larger than any base: stops the scan.
inline constexpr uint32_t kNotDigit = 0xFFFFFFFFu;

// The value of c as a digit: 0-9 for decimal digits, 10-35 for letters of
// either case. A letter whose lower-case form lies below 'a' wraps to a
// huge value, which no base accepts.
template <class C> uint32_t digit_value(C c) {
  using Class = IntClass<C>;
  if (Class::digit(c)) return Class::code(c) - '0';
  if (Class::alpha(c)) return Class::lower(c) - 87;
  return kNotDigit;
}

template <class C> bool has_hex_prefix(const C *s) {
  return s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && IntClass<C>::xdigit(s[2]);
}

}  // namespace

template <class C> void int_scan(const C *s, int base, IntScan<C> *rec) {
  *rec = IntScan<C>{};
  if (base < 0 || base == 1 || base > 36) {
    rec->bad_base = true;
    return;
  }
  // "0x" counts as a prefix only when a hexadecimal digit follows it;
  // otherwise the "0" is an ordinary digit and the "x" ends the number.
  if (base == 0) {
    if (has_hex_prefix(s)) {
      s += 2;
      base = 16;
    } else if (*s == '0') {
      ++s;
      rec->digits_seen = true;
      base = 8;
    } else {
      base = 10;
    }
  } else if (base == 16 && has_hex_prefix(s)) {
    s += 2;
  }

  const uint32_t b = (uint32_t)base;
  const uint32_t q = 0xFFFFFFFFu / b, r = 0xFFFFFFFFu % b;
  uint32_t v = 0;
  for (;; ++s) {
    uint32_t d = digit_value(*s);
    if (d >= b) break;
    rec->digits_seen = true;
    // An overflowing digit restarts the value; the digits are still
    // consumed so that the end lands after the whole number.
    if (v > q || (v == q && d > r)) {
      rec->overflow = true;
      v = 0;
    } else {
      v = v * b + d;
    }
  }
  rec->end = s;
  rec->value = v;
}

template <class C> IntParse int_parse(const C *text, C **end, int base) {
  const C *s = text;
  while (IntClass<C>::space(*s)) ++s;
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  } else if (*s == '+') {
    ++s;
  }
  IntScan<C> rec;
  int_scan(s, base, &rec);
  if (end) *end = const_cast<C *>(rec.digits_seen ? rec.end : text);
  return IntParse{rec.value, negative, rec.overflow, rec.bad_base};
}

template void int_scan<char>(const char *, int, IntScan<char> *);
template void int_scan<wchar_t>(const wchar_t *, int, IntScan<wchar_t> *);
template IntParse int_parse<char>(const char *, char **, int);
template IntParse int_parse<wchar_t>(const wchar_t *, wchar_t **, int);

long int_to_long(const IntParse &p, int bad_base_errno) {
  if (p.bad_base) {
    errno = bad_base_errno;
    return 0;
  }
  if (p.negative) {
    if (!p.overflow && p.value <= 0x80000000u) return (long)(0u - p.value);
    errno = ERANGE;
    return LONG_MIN;
  }
  if (p.overflow || p.value > 0x7FFFFFFFu) {
    errno = ERANGE;
    return LONG_MAX;
  }
  return (long)p.value;
}

unsigned long int_to_ulong(const IntParse &p, int bad_base_errno) {
  if (p.bad_base) {
    errno = bad_base_errno;
    return 0;
  }
  if (p.overflow) {
    errno = ERANGE;
    return ULONG_MAX;
  }
  // A minus sign negates modulo 2^32: "-1" is ULONG_MAX, without error.
  return p.negative ? 0u - p.value : p.value;
}

uint32_t int_decimal_wrap(const char *s) {
  using Class = IntClass<char>;
  while (Class::space(*s)) ++s;
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  } else if (*s == '+') {
    ++s;
  }
  uint32_t v = 0;
  for (; Class::digit(*s); ++s) v = v * 10 + (Class::code(*s) - '0');
  return negative ? 0u - v : v;
}

}  // namespace xrun::format
