// int_scan.h - the integer scanner shared by strtol, strtoul, wcstol,
// wcstoul, and the wrapping decimal reader of atoi and atol.
//
// One scanner serves narrow and wide text: it is a template over the
// character type, instantiated in int_scan.cpp for char and wchar_t.
#pragma once

#include <stdint.h>

namespace xrun::format {

// What the scanner found in the text after white space and sign.
template <class C> struct IntScan {
  const C *end;      // where scanning stopped
  uint32_t value;    // the digits read, as an unsigned 32-bit number
  bool overflow;     // the digits did not fit in 32 bits
  bool digits_seen;  // at least one digit was accepted
  bool bad_base;     // the base was below 0, 1 or above 36
};

// Reads digits of the given base (0: by prefix) from text, which already
// has its white space and sign behind it.
template <class C> void int_scan(const C *text, int base, IntScan<C> *rec);

// A parsed number, independent of the character type.
struct IntParse {
  uint32_t value;
  bool negative;
  bool overflow;
  bool bad_base;
};

// The common front of the strto* and wcsto* functions: skips white space
// and one sign, scans, and stores the end (the scanner's end when digits
// were seen, else text itself) through end when end is not null.
template <class C> IntParse int_parse(const C *text, C **end, int base);

// Turn a parse into the signed or unsigned result, setting errno to
// bad_base_errno for a bad base and to ERANGE when the value does not fit.
long int_to_long(const IntParse &p, int bad_base_errno);
unsigned long int_to_ulong(const IntParse &p, int bad_base_errno);

// atoi and atol: white space, sign and decimal digits, wrapping modulo
// 2^32 without any check.
uint32_t int_decimal_wrap(const char *text);

}  // namespace xrun::format
