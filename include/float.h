/* float.h - the characteristics of the floating types (the compiler's),
   and the x87 environment functions. */
#ifndef _XRUN_FLOAT_H
#define _XRUN_FLOAT_H

#include_next <float.h>
#include <_xrun_defs.h>

/* Control-word fields. */
#define _MCW_EM         0x003Fu /* exception masks */
#define _EM_INVALID     0x0001u
#define _EM_DENORMAL    0x0002u
#define _EM_ZERODIVIDE  0x0004u
#define _EM_OVERFLOW    0x0008u
#define _EM_UNDERFLOW   0x0010u
#define _EM_INEXACT     0x0020u
#define _MCW_PC         0x0300u /* precision */
#define _PC_24          0x0000u
#define _PC_53          0x0200u
#define _PC_64          0x0300u
#define _MCW_RC         0x0C00u /* rounding */
#define _RC_NEAR        0x0000u
#define _RC_DOWN        0x0400u
#define _RC_UP          0x0800u
#define _RC_CHOP        0x0C00u

__XRUN_BEGIN_DECLS

/* Returns the control word as it was; when mask is not 0, the bits it
   selects are replaced by those of `bits`. */
unsigned int _control87(unsigned int bits, unsigned int mask);
unsigned int _clear87(void);
unsigned int _status87(void);
/* Initialises the unit with the library's control word, 0x0322. */
void _fpreset(void);
/* Initialises the unit with the processor's control word (all masked). */
void _fpninit(void);

__XRUN_END_DECLS

#endif
