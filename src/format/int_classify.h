// int_classify.h - the character classes the integer parsers read.
//
// The scanner asks IntClass<C> (C is char or wchar_t) five questions:
// white space, decimal digit, letter, the lower-case mapping of a letter
// and the hexadecimal-digit test of a "0x" prefix. Nothing else in the
// parsers knows how characters are classified.
//
// Narrow text: white space is the current locale's space class; digits,
// letters, the lower-case map and the hexadecimal test always follow the
// C class table, whatever the locale. Wide text: all five follow the
// current locale's wide classification.
#pragma once

#include <ctype.h>
#include <stdint.h>
#include <wctype.h>

namespace xrun::format {

// The C locale's classes, by character code (0 to 0xFFFF). Codes from 128
// up belong to no class and map to themselves.
inline bool c_digit(uint32_t c) { return c >= '0' && c <= '9'; }
inline bool c_upper(uint32_t c) { return c >= 'A' && c <= 'Z'; }
inline bool c_alpha(uint32_t c) { return c_upper(c) || (c >= 'a' && c <= 'z'); }
inline uint32_t c_lower(uint32_t c) { return c_upper(c) ? c + ('a' - 'A') : c; }
inline bool c_xdigit(uint32_t c) {
  return c_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <class C> struct IntClass;

template <> struct IntClass<char> {
  // char is signed here: classify by the unsigned byte.
  static uint32_t code(char c) { return (unsigned char)c; }
  // The locale's space class.
  static bool space(char c) { return isspace((int)code(c)) != 0; }
  // Fixed C rules, whatever the locale.
  static bool digit(char c) { return c_digit(code(c)); }
  static bool alpha(char c) { return c_alpha(code(c)); }
  static uint32_t lower(char c) { return c_lower(code(c)); }
  static bool xdigit(char c) { return c_xdigit(code(c)); }
};

template <> struct IntClass<wchar_t> {
  static uint32_t code(wchar_t c) { return (uint16_t)c; }
  // The locale's wide classification.
  static bool space(wchar_t c) { return iswspace(code(c)) != 0; }
  static bool digit(wchar_t c) { return iswdigit(code(c)) != 0; }
  static bool alpha(wchar_t c) { return iswalpha(code(c)) != 0; }
  static uint32_t lower(wchar_t c) { return (uint16_t)towlower(code(c)); }
  static bool xdigit(wchar_t c) { return iswxdigit(code(c)) != 0; }
};

}  // namespace xrun::format
