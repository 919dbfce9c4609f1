/* test_printf.c - the formatting engine in memory mode: every integer,
   character, string and pointer conversion with flags, widths,
   precisions, '*' arguments and sizes, %n, %%, and unknown or malformed
   directives. */
#include <stdarg.h>
#include <stddef.h>
#include <string.h>

#include "xtest.h"

int sprintf(char *, const char *, ...);
int _sprintfieee(char *, const char *, ...);
int vsprintf(char *, const char *, va_list);

static char g_buf[512];

#define ROW(want, ...)                                   \
  do {                                                   \
    int xt_n_ = sprintf(g_buf, __VA_ARGS__);             \
    XT_STREQ(g_buf, want);                               \
    XT_EQ(xt_n_, (int)strlen(want));                     \
  } while (0)

XT_TEST(integers) {
  ROW("", "%.0d", 0);
  ROW(" -007", "%5.3d", -7);
  ROW("010", "%#o", 8);
  ROW("0xff  ", "%-#6x", 255);
  ROW("0", "%d", 0);
  ROW("-2147483648", "%d", (int)0x80000000u);
  ROW("4294967295", "%u", -1);
  ROW("37777777777", "%o", -1);
  ROW("ffffffff FFFFFFFF", "%x %X", -1, -1);
  ROW("4464", "%hd", 70000);
  ROW("65535", "%hu", -1);
  ROW("-1", "%hd", 0xFFFF);
  ROW("+5", "%+ d", 5);
  ROW(" 5", "% d", 5);
  ROW("-5", "% d", -5);
  ROW("00042", "%05d", 42);
  ROW("-0042", "%05d", -42);
  ROW("   42", "%05.0d", 42); /* a precision turns the zero flag off */
  ROW("42   |", "%-05d|", 42);
  /* Left-justified: the sign or prefix, then the precision's zeros. */
  ROW("-00820   |", "%-9.5d|", -820);
  ROW("+0   |", "%-+5d|", 0);
  ROW(" 0  |", "%- 4d|", 0);
  ROW("0x002    |", "%-#9.3x|", 2);
  ROW("+0008 |", "%-+6.4i|", 8);
  ROW("0x00ff", "%#06x", 255);
  ROW("   0x0ff", "%#8.3x", 255);
  ROW("0", "%#x", 0); /* no prefix for 0 */
  ROW("0", "%#o", 0);
  ROW("", "%#.0o", 0);
  ROW("123", "%ld", 123L);
  ROW("123", "%Ld", 123);
  ROW("ld", "%lld", 5); /* one size letter; the second l is unknown */
  ROW("7   ", "%*d", -4, 7);
  ROW("   7", "%*d", 4, 7);
  ROW("00007", "%.*d", 5, 7);
  ROW("7", "%.*d", -3, 7); /* a negative precision counts as none */
  ROW("       +12", "%+10i", 12);
}

XT_TEST(pointers) {
  ROW("1A", "%p", (void *)0x1A);
  ROW("0X1A", "%#p", (void *)0x1A);
  ROW("0000001A", "%08p", (void *)0x1A);
  ROW("DEADBEEF", "%p", (void *)0xDEADBEEF);
}

XT_TEST(characters_and_strings) {
  ROW("x", "%c", 'x');
  ROW("  x", "%3c", 'x');
  ROW("x  ", "%-3c", 'x');
  ROW("  x", "%03c", 'x'); /* the zero flag is ignored */
  ROW("abc", "%s", "abc");
  ROW("ab", "%.2s", "abc");
  ROW("   ab", "%05s", "ab");
  ROW("ab   |", "%-5s|", "ab");
  ROW("", "%.0s", "abc");
  ROW("abc", "%.10s", "abc");
  ROW("  abc", "%*s", 5, "abc");
  ROW("A", "%lc", (int)L'A');
  ROW("ab", "%ls", L"ab");
  ROW("ab", "%.2ls", L"abc");
  ROW("   ab", "%5.2ls", L"abc");
  {
    /* A null string prints "(null)", which is not counted. */
    int n = sprintf(g_buf, "%s|", (char *)0);
    XT_STREQ(g_buf, "(null)|");
    XT_EQ(n, 1);
    n = sprintf(g_buf, "%ls|", (wchar_t *)0);
    XT_STREQ(g_buf, "(null)|");
    XT_EQ(n, 1);
  }
}

XT_TEST(percent_n_and_percent) {
  int n = -1;
  short h = -1;
  ROW("%", "%5%");
  ROW("100%", "%d%%", 100);
  XT_EQ(sprintf(g_buf, "abc%ndef", &n), 6);
  XT_EQ(n, 3);
  XT_EQ(sprintf(g_buf, "%5d%hn!", 1, &h), 6);
  XT_EQ(h, 5);
  /* A null %n pointer stores nothing and is not counted as a failure in
     memory mode. */
  XT_EQ(sprintf(g_buf, "ab%ncd", (int *)0), 4);
  XT_STREQ(g_buf, "abcd");
}

XT_TEST(unknown_and_malformed_directives) {
  ROW("y5", "%y%d", 5);
  ROW("y", "%5.2ly");
  ROW("ab", "ab%"); /* a % at the end is dropped */
  ROW("F", "%F", 1.5);
  {
    int n = _sprintfieee(g_buf, "%F", 1.5);
    XT_STREQ(g_buf, "1.500000");
    XT_EQ(n, 8);
  }
  ROW("k", "%-+ #0k");
  ROW("zz", "%zz");
  ROW("%q", "%%q");
}

XT_TEST(floats_through_the_engine) {
  ROW("3.14", "%.2f", 3.14159);
  ROW("1.500000e+00", "%e", 1.5);
  ROW("-1.5", "%g", -1.5);
  ROW("1.000000", "%Lf", 1.0L);
  ROW("  1.2", "%*.*f", 5, 1, 1.23);
  {
    /* Standard mode has no rendering of its own: it prints the words too. */
    union {
      unsigned long long u;
      double d;
    } nan = {0x7FF8000000000000ull}, inf = {0x7FF0000000000000ull};
    ROW("nan", "%f", nan.d);
    ROW("-INFINITY", "%E", -inf.d);
  }
}

static int via_va(char *out, const char *f, ...) {
  va_list ap;
  int r;
  va_start(ap, f);
  r = vsprintf(out, f, ap);
  va_end(ap);
  return r;
}

XT_TEST(va_list_forms_and_null_arguments) {
  XT_EQ(via_va(g_buf, "%d-%s-%c", 1, "two", '3'), 7);
  XT_STREQ(g_buf, "1-two-3");
  XT_EQ(sprintf(g_buf, 0), -1);
  XT_EQ(sprintf(0, "x"), -1);
}

XT_TEST(huge_widths_stay_within_what_the_format_asks) {
  /* 300 columns: exactly that much is written, then the terminator. */
  memset(g_buf, 'Q', sizeof g_buf);
  XT_EQ(sprintf(g_buf, "%300d", 1), 300);
  XT_EQ(g_buf[299], '1');
  XT_EQ(g_buf[300], 0);
  XT_EQ(g_buf[301], 'Q');
}

XT_MAIN
