/* test_wprintf.c - the wide-character printf family: the format through
   multibyte text, the output cut at n - 1 characters, the thread's work
   buffer and its bound, and %n counting characters. The double_byte case
   runs under code page 932 (tests/CMakeLists.txt). */
#include <stdarg.h>
#include <stdlib.h>
#include <wchar.h>

#include "xtest.h"

static wchar_t g_out[64];

static int wide_equals(const wchar_t *got, const char *want) {
  while (*want && *got == (wchar_t)(unsigned char)*want) ++got, ++want;
  return *got == 0 && *want == 0;
}

#define WROW(want, n, ...)                                         \
  do {                                                             \
    int xt_n_ = _swprintf_ansi(g_out, n, __VA_ARGS__);             \
    XT_CHECK(wide_equals(g_out, want));                            \
    XT_EQ(xt_n_, (int)xt_strlen(want));                            \
  } while (0)

static int call_v(wchar_t *out, size_t n, const wchar_t *format, ...) {
  va_list args;
  int r;
  va_start(args, format);
  r = vswprintf(out, n, format, args);
  va_end(args);
  return r;
}

XT_TEST(conversions_and_the_cut) {
  WROW("123", 4, L"%d", 123456); /* cut at n - 1 */
  WROW("ab-cd 7", 64, L"%s-%ls %x", "ab", L"cd", 7);
  WROW("  1.50|F", 64, L"%6.2f|%F", 1.5, 1.5);
  WROW("", 1, L"%d", 5);
  XT_EQ(swprintf(g_out, 64, L"%05d", 42), 5);
  XT_CHECK(wide_equals(g_out, "00042"));
  XT_EQ(_swprintfieee(g_out, 64, L"%F", 1.5), 8);
  XT_CHECK(wide_equals(g_out, "1.500000"));
  XT_EQ(call_v(g_out, 64, L"<%c%c>", 'o', 'k'), 4);
  XT_CHECK(wide_equals(g_out, "<ok>"));
}

XT_TEST(size_zero_writes_nothing) {
  g_out[0] = 'Z';
  XT_EQ(_swprintf_ansi(g_out, 0, L"%d", 1), -1);
  XT_EQ(g_out[0], 'Z');
  XT_EQ(_swprintf_ansi(g_out, 4, (const wchar_t *)0), -1);
}

/* Output far longer than the 32768-byte work buffer: nothing runs past
   it, the result is still cut at n - 1, and %n still counts it all. */
XT_TEST(output_beyond_the_work_buffer) {
  int count = 0;
  g_out[5] = 'Z';
  XT_EQ(_swprintf_ansi(g_out, 5, L"%100000d%n", 7, &count), 4);
  XT_CHECK(wide_equals(g_out, "    "));
  XT_EQ(g_out[5], 'Z');
  XT_EQ(count, 100000);
  /* The buffer stays usable for the next call. */
  WROW("x", 64, L"x");
}

/* A width near 2^31 (it saturates at 2^31 - 1025) would carry a pointer
   that kept moving with the count round the end of the address space (the
   heap lies high) and back into memory; the text beyond the bound is only
   counted. %n after it counts the characters beyond the buffer one each. */
XT_TEST(huge_width_beyond_the_bound) {
  int count = 0;
  g_out[8] = 'Z';
  XT_EQ(_swprintf_ansi(g_out, 8, L"%*d|%n", 0x7FFFFF00, 5, &count), 7);
  XT_CHECK(wide_equals(g_out, "       "));
  XT_EQ(g_out[8], 'Z');
  XT_EQ(count, 0x7FFFFC00);
  WROW("ok", 64, L"ok");
}

/* A size whose work buffer exceeds the standard one: a buffer of its own
   for the one call. */
XT_TEST(large_size_takes_a_temporary_buffer) {
  size_t n = 40000, i;
  wchar_t *big = (wchar_t *)malloc(n * sizeof(wchar_t));
  int r;
  XT_REQUIRE(big != 0);
  r = _swprintf_ansi(big, n, L"%39998d!", 5);
  XT_EQ(r, 39999);
  for (i = 0; i < 39997; ++i)
    if (big[i] != ' ') break;
  XT_EQ(i, 39997);
  XT_EQ(big[39997], '5');
  XT_EQ(big[39998], '!');
  XT_EQ(big[39999], 0);
  free(big);
  WROW("after", 64, L"after");
}

/* Code page 932: 0x8140 is one character of two bytes. */
XT_TEST(double_byte) {
  static const wchar_t fmt[] = {0x8140, '%', 'n', '%', 'l', 's', 0};
  static const wchar_t arg[] = {'a', 0x8141, 0};
  int count = -1;
  int r = _swprintf_ansi(g_out, 64, fmt, &count, arg);
  XT_EQ(r, 3);
  XT_EQ(count, 1); /* characters, not bytes */
  XT_EQ(g_out[0], 0x8140);
  XT_EQ(g_out[1], 'a');
  XT_EQ(g_out[2], 0x8141);
  XT_EQ(g_out[3], 0);
  /* Cut at n - 1 characters, not bytes. */
  XT_EQ(_swprintf_ansi(g_out, 3, fmt, &count, arg), 2);
  XT_EQ(g_out[1], 'a');
  XT_EQ(g_out[2], 0);
}

/* Code page 850: a format character with no multibyte form fails. */
XT_TEST(unconvertible_format) {
  static const wchar_t fmt[] = {'a', 0x8140, 0};
  XT_EQ(_swprintf_ansi(g_out, 64, fmt), -1);
}

XT_MAIN
