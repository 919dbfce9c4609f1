// float_constants.cpp - the exported spellings of infinities and NaNs and the
// IEEE bit masks.
#include <math.h>
#include <stdint.h>

extern "C" {

const char *const _NAN_STR = "NAN";
const char *const _LC_NAN_STR = "nan";
const int _NAN_LEN = 3;
const char *const _INFINITY_STR = "INFINITY";
const char *const _LC_INFINITY_STR = "infinity";
const int _INFINITY_LEN = 8;
const char *const _INF_STR = "INF";
const char *const _LC_INF_STR = "inf";
const int _INF_LEN = 3;

const unsigned int _IEEE_DBL_SIGN_NEG_MASK = 0x80000000u;
const unsigned int _MAKE_DBL_POSITIVE = 0x7FFFFFFFu;
const unsigned int _IEEE_DBL_ALL_EXP_MASK = 0x7FF00000u;
const unsigned int _IEEE_DBL_INF_MASK = 0x000FFFFFu;
const unsigned short _IEEE_LDBL_SIGN_NEG_MASK = 0x8000u;
const unsigned short _MAKE_LDBL_POSITIVE = 0x7FFFu;
const unsigned short _IEEE_LDBL_ALL_EXP_MASK = 0x7FFFu;
const unsigned int _IEEE_LDBL_INF_MASK = 0x80000000u;

// The compiler's infinities and default quiet NaNs have exactly the bits
// wanted: 0x7FF0000000000000 and 0x7FF8000000000000 for double, 0x7F800000
// and 0x7FC00000 for float, and the extended forms with exponent 0x7FFF and
// significand 0x8000000000000000 or 0xC000000000000000.
const double _infinity = __builtin_inf();
const double _dposqnan = __builtin_nan("");
const float _fposinfi = __builtin_inff();
const float _fposqnan = __builtin_nanf("");
const long double _LHUGE_VAL = __builtin_infl();
const long double _ldposinfi = __builtin_infl();
const long double _ldposqnan = __builtin_nanl("");

}  // extern "C"
