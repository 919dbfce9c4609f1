// fpreset.cpp - _fpreset and _fpninit: initialise the floating-point unit.
//
// The library's control word, 0x0322: 64-bit precision, round to nearest;
// invalid operation, divide by zero, overflow and underflow unmasked (they
// reach the exception dispatcher), denormal operand and inexact masked.
#include <float.h>

extern "C" void _fpreset(void) {
  static const unsigned short library_control_word = 0x0322;
  __asm__ volatile("finit\n\tfldcw %0" ::"m"(library_control_word));
}

extern "C" void _fpninit(void) { __asm__ volatile("fninit"); }
