/* test_clients.c - what other parts of the library take from the locale:
   the formatting engine's decimal point (LC_NUMERIC) and multibyte
   conversions (%lc, %ls), and the case maps of the case-insensitive string
   functions (LC_CTYPE). Each case runs under the code page and LOCPATH
   tests/CMakeLists.txt gives it. */
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <xrun.h>

#include "xtest.h"

int sprintf(char *, const char *, ...);

static char g_buf[256];

/* What the test locale modules count into (see tests/locale). */
int xt_loc_instantiated;
int xt_loc_calls;
void *xt_loc_bound;
char xt_loc_fcvt[8];
unsigned long xt_inst_values[19];

#define ROW(want, ...)                                   \
  do {                                                   \
    int xt_n_ = sprintf(g_buf, __VA_ARGS__);             \
    XT_STREQ(g_buf, want);                               \
    XT_EQ(xt_n_, (int)strlen(want));                     \
  } while (0)

/* The test module XTSBCS has ';' for its decimal point. */
XT_TEST(decimal_point_follows_lc_numeric) {
  ROW("1.50", "%.2f", 1.5);
  XT_REQUIRE(setlocale(LC_NUMERIC, "XTSBCS") != 0);
  ROW("1;50 1;500000e+00 2;5 3; 7", "%.2f %e %g %#.0f %.0f", 1.5, 1.5, 2.5, 3.0, 7.0);
  ROW("-0;125", "%g", -0.125);
  XT_REQUIRE(setlocale(LC_NUMERIC, "C") != 0);
  ROW("1.50 2.5", "%.2f %g", 1.5, 2.5);
}

/* Code page 932 in the C locale: 0x81 0x40 is one character, 0x8140. */
XT_TEST(double_byte_characters) {
  static const wchar_t wide[] = {'A', 0x8140, 'B', 0};
  XT_EQ(MB_CUR_MAX, 2);
  ROW("A\x81\x40" "B", "%ls", wide);
  ROW("\x81\x40", "%lc", 0x8140);
  ROW("  \x81\x40", "%4lc", 0x8140);
  /* The precision counts bytes: a character that would not fit whole is
     left out. */
  ROW("A", "%.2ls", wide);
  ROW("A\x81\x40", "%.3ls", wide);
  /* With '#' it counts characters. */
  ROW("A\x81\x40", "%#.2ls", wide);
}

/* 0x8140 is no character of code page 850: the conversion emits nothing
   and the count leaves it out, while the rest of the call goes on. */
XT_TEST(unconvertible_character_is_left_out) {
  static const wchar_t wide[] = {'x', 0x8140, 0};
  ROW("ab", "a%lcb", 0x8140);
  ROW("a|b", "a|%ls%5lsb", wide, wide);
  ROW("\xe9", "%lc", 0xe9);
}

/* The test module XTSBCS adds the pair 0x82 (lower) / 0x90 (upper). */
XT_TEST(case_maps_follow_lc_ctype) {
  char s[8];
  XT_CHECK(stricmp("\x82x", "\x90X") != 0);
  XT_REQUIRE(setlocale(LC_CTYPE, "XTSBCS") != 0);
  XT_EQ(stricmp("\x82x", "\x90X"), 0);
  XT_EQ(strnicmp("a\x82", "A\x90", 2), 0);
  XT_EQ(memicmp("\x90", "\x82", 1), 0);
  strcpy(s, "a\x82");
  XT_STREQ(strupr(s), "A\x90");
  XT_STREQ(strlwr(s), "a\x82");
  XT_REQUIRE(setlocale(LC_CTYPE, "C") != 0);
  XT_CHECK(stricmp("\x82", "\x90") != 0);
}

XT_MAIN
