// c_classes.h - the character classes of the C locale, by character, as
// constant expressions: the C class table and the built-in LC_CTYPE
// object's class entries are both made from them.
#pragma once

#include <stdint.h>

namespace xrun::locale {

// Class bits of the characters 0 to 255 in the C locale.
constexpr uint16_t c_class_bits(int c) {
  if (c == 9) return 0x1028;                     // blank, space, cntrl
  if (c >= 10 && c <= 13) return 0x0028;         // space, cntrl
  if (c < 32 || c == 127) return 0x0020;         // cntrl
  if (c == 32) return 0x140C;                    // blank, print, space, the space
  if (c >= '0' && c <= '9') return 0x0E03;       // alnum, print, graph, digit, xdigit
  if (c >= 'A' && c <= 'F') return 0x0F81;       // alnum, print, graph, alpha, upper, xdigit
  if (c >= 'G' && c <= 'Z') return 0x0F80;
  if (c >= 'a' && c <= 'f') return 0x0F41;       // ... lower instead of upper
  if (c >= 'g' && c <= 'z') return 0x0F40;
  if (c < 127) return 0x0610;                    // print, graph, punct
  return 0;                                      // 128 to 255: no class
}

}  // namespace xrun::locale
