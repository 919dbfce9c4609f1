/* test_messages.c - runtime messages with the library's own message file:
   strerror, _strerror, _GetErrMsg, _set_crt_msg_handle, the host's message
   service on the fixture files of make_fixtures.sh (FIXTURE_DIR), the
   integer formatters and assert under NDEBUG. Runs with DPATH unset. */
#include <errno.h>
#include <malloc.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include <xrun.h>
#include <xrun_host.h>

#include "xtest.h"

#ifndef FIXTURE_DIR
#error "FIXTURE_DIR must name the directory made by make_fixtures.sh"
#endif
#define FIX(name) FIXTURE_DIR "/fix/" name

static void wait_until(volatile int *flag, int value) {
  int i;
  for (i = 0; i < 20000 && *flag != value; ++i) HostSleep(1);
}

static int starts_with(const char *s, const char *head) {
  while (*head && *s == *head) ++s, ++head;
  return *head == 0;
}

/* ---- texts of the message file --------------------------------------- */

static const struct {
  int number;
  const char *text;
} k_texts[] = {
    {1, "An argument is outside the domain of the function."},
    {2, "The result is out of range."},
    {13, "Not enough memory."},
    {23, "No such file or directory."},
    {36, "Invalid argument."},
    {43, "The handle is not valid."},
    {53, "No room is left in the conversion output."},
};

XT_TEST(strerror_gives_the_file_texts) {
  unsigned i;
  for (i = 0; i < sizeof k_texts / sizeof k_texts[0]; ++i)
    XT_STREQ(strerror(k_texts[i].number), k_texts[i].text);
}

XT_TEST(numbers_the_file_lacks_get_the_fallback) {
  static const int missing[] = {5, 42, 61, 1000, -1};
  unsigned i;
  for (i = 0; i < sizeof missing / sizeof missing[0]; ++i) {
    char *s = strerror(missing[i]);
    XT_STREQ(s, "Message not found in message file.");
    XT_EQ(strlen(s), 34);
  }
}

XT_TEST(library_messages_take_their_inserts) {
  char buf[200];
  unsigned long len = 0;
  const char *ins[3] = {"x > 0", "demo.c", "42"};
  XT_EQ(HostGetMessage(ins, 3, buf, sizeof buf, 5101, "QMX5.MSG", &len), 0);
  buf[len] = 0;
  XT_STREQ(buf, "Assertion failed: x > 0, file demo.c, line 42.");
  ins[0] = "heap_verify";
  ins[1] = "-17";
  XT_EQ(HostGetMessage(ins, 2, buf, sizeof buf, 5099, "QMX5.MSG", &len), 0);
  buf[len] = 0;
  XT_STREQ(buf, "Internal library error in function heap_verify, site -17.");
  ins[0] = "0040112A";
  ins[1] = "0001";
  XT_EQ(HostGetMessage(ins, 2, buf, sizeof buf, 5104, "QMX5.MSG", &len), 0);
  buf[len] = 0;
  XT_STREQ(buf, "Access violation at address 0040112A in thread 0001.");
}

/* Every number the library prints has a text, and none of them, with its
   longest inserts, comes near the 140 bytes it is fetched into. */
XT_TEST(every_library_message_is_in_the_file) {
  static const int numbers[] = {
      1,   2,   3,   4,   7,   8,   9,   10,  11,  12,  13,  14,  16,  17,  19,  20,
      22,  23,  24,  25,  26,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,
      39,  40,  41,  43,  44,  45,  46,  47,  49,  51,  52,  53,  60,  70,  71,  72,
      73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  91,  99,  100, 101, 156, 162,
      163, 164, 165, 166, 167};
  const char *ins[9] = {"0x12345678", "0x12345678", "0x12345678", "0x12345678", "12345678",
                        "12345678",   "12345678",   "12345678",   "12345678"};
  char buf[140];
  unsigned long len;
  unsigned i;
  int m;
  for (i = 0; i < sizeof numbers / sizeof numbers[0]; ++i) {
    len = 0;
    XT_EQ(HostGetMessage(ins, 9, buf, sizeof buf, 5000 + numbers[i], "QMX5.MSG", &len), 0);
    XT_CHECK(len > 0 && len < 100);
  }
  for (m = 102; m <= 145; ++m) { /* the exception report */
    len = 0;
    XT_EQ(HostGetMessage(ins, 9, buf, sizeof buf, 5000 + m, "QMX5.MSG", &len), 0);
    XT_CHECK(len > 0 && len < 100);
  }
}

XT_TEST(hosterr_text_shows_doserrno_in_decimal) {
  int n = EHOSTERR;
  _doserrno = 1234;
  XT_STREQ(strerror(EHOSTERR), "A host service failed with error code 1234.");
  _doserrno = -5;
  XT_STREQ(_GetErrMsg(&n, 0), "A host service failed with error code -5.");
  errno = EHOSTERR;
  _doserrno = 0;
  XT_STREQ(_GetErrMsg(0, "op"), "op: A host service failed with error code 0.");
  /* Only number 60 takes the insert. */
  _doserrno = 99;
  XT_STREQ(strerror(ENOMEM), "Not enough memory.");
}

/* ---- _GetErrMsg -------------------------------------------------------- */

XT_TEST(prefix_rules) {
  char prefix[201];
  char want[200];
  int i, n = ENOMEM;
  char *s;
  XT_STREQ(_GetErrMsg(&n, 0), "Not enough memory.");
  XT_STREQ(_GetErrMsg(&n, ""), "Not enough memory.");
  XT_STREQ(_GetErrMsg(&n, "open"), "open: Not enough memory.");
  for (i = 0; i < 200; ++i) prefix[i] = (char)('a' + i % 26);
  prefix[200] = 0;
  s = _GetErrMsg(&n, prefix);
  for (i = 0; i < 94; ++i) want[i] = prefix[i];
  memcpy(want + 94, ": Not enough memory.", 21);
  XT_STREQ(s, want);
  prefix[94] = 0; /* exactly 94 is kept whole */
  XT_STREQ(_GetErrMsg(&n, prefix), want);
  prefix[93] = 0;
  want[93] = 0;
  XT_CHECK(starts_with(_GetErrMsg(&n, prefix), want));
  XT_EQ(strlen(_GetErrMsg(&n, prefix)), 93 + 2 + 18);
}

XT_TEST(errno_is_the_default_number) {
  errno = EACCES;
  XT_STREQ(_GetErrMsg(0, 0), "Access denied.");
  XT_STREQ(_strerror(0), "Access denied.\n");
  XT_STREQ(_strerror(""), "Access denied.\n");
  XT_STREQ(_strerror("rename"), "rename: Access denied.\n");
}

XT_TEST(strerror_has_no_newline) {
  char *s = strerror(EDOM);
  size_t n = strlen(s);
  XT_REQUIRE(n > 0);
  XT_CHECK(s[n - 1] == '.');
  errno = EDOM;
  s = _strerror("x");
  n = strlen(s);
  XT_CHECK(n > 1 && s[n - 1] == '\n' && s[n - 2] == '.');
}

/* The two buffers of a thread: strerror's (with a number) and perror's
   (errno); one call overwrites the previous text of the same buffer only. */
XT_TEST(buffers_are_per_thread_and_reused) {
  char *a = strerror(ENOMEM);
  char *b = strerror(EINVAL);
  char *p;
  XT_EQ_PTR(a, b);
  XT_STREQ(a, "Invalid argument.");
  errno = ENOENT;
  p = _GetErrMsg(0, 0);
  XT_CHECK(p != a);
  XT_EQ_PTR(_strerror(0), p);
  XT_STREQ(a, "Invalid argument."); /* untouched by the perror buffer */
  XT_CHECK(_msize(a) >= 240 && _msize(p) >= 240);
}

struct other_thread {
  char *strerror_buf;
  char *perror_buf;
  char text[64];
  volatile int done;
};

static void use_buffers(void *arg) {
  struct other_thread *t = (struct other_thread *)arg;
  char *s = strerror(EBADF);
  size_t n = strlen(s);
  memcpy(t->text, s, n + 1);
  t->strerror_buf = s;
  errno = EXDEV;
  t->perror_buf = _GetErrMsg(0, 0);
  t->done = 1;
}

XT_TEST(two_threads_get_two_buffers) {
  struct other_thread t;
  char *mine = strerror(ENOSPC);
  memset(&t, 0, sizeof t);
  XT_REQUIRE(_beginthread(use_buffers, 0, 0, &t) > 0);
  wait_until(&t.done, 1);
  XT_REQUIRE(t.done);
  XT_CHECK(t.strerror_buf != mine);
  XT_CHECK(t.perror_buf != mine && t.perror_buf != t.strerror_buf);
  XT_STREQ(t.text, "The handle is not valid.");
  XT_STREQ(mine, "No space is left on the device.");
}

/* ---- the message handle ------------------------------------------------ */

XT_TEST(message_handle_takes_only_valid_handles) {
  unsigned long type;
  XT_EQ(_set_crt_msg_handle(0), 2); /* the handle at load */
  XT_EQ(_set_crt_msg_handle(-3), 2);
  XT_REQUIRE(HostQueryHandleType(77, &type, 0) == HOST_INVALID_HANDLE);
  XT_EQ(_set_crt_msg_handle(77), 2);
  XT_EQ(_set_crt_msg_handle(1), 1);
  XT_EQ(_set_crt_msg_handle(0), 1);
  XT_EQ(_set_crt_msg_handle(77), 1);
  XT_EQ(_set_crt_msg_handle(2), 2);
}

/* ---- HostGetMessage on fixture files ----------------------------------- */

/* Fetches a fixture message into a buffer of sentinels; checks that no
   byte at or past `room` was touched. */
static HOSTRC fetch(const char *file, unsigned long number, const char *const *ins,
                    unsigned long count, unsigned long room, char *out, unsigned long *len) {
  char buf[128];
  unsigned long i;
  HOSTRC rc;
  memset(buf, '#', sizeof buf);
  *len = 9999;
  rc = HostGetMessage(ins, count, buf, room, number, file, len);
  for (i = room; i < sizeof buf; ++i)
    if (buf[i] != '#') {
      xt_fail_check(__FILE__, __LINE__, "byte written past the room");
      break;
    }
  if (*len <= room) {
    memcpy(out, buf, *len);
    out[*len] = 0;
  } else {
    out[0] = 0;
  }
  return rc;
}

XT_TEST(host_message_texts_and_inserts) {
  static const char *const ins[9] = {"one", "two", "three", "4", "5", "6", "7", "8", "nine"};
  static const struct {
    unsigned long number, count;
    const char *want;
  } cases[] = {
      {1, 0, "Plain text."},
      {2, 3, "A=one B=two C=three."},
      {2, 9, "A=one B=two C=three."},
      {3, 3, "threetwoone"},
      {2, 2, "A=one B=two C=%3."},       /* a placeholder beyond the count stays */
      {2, 0, "A=%1 B=%2 C=%3."},
      {4, 9, "Beyond: one two nine."},
      {4, 2, "Beyond: one two %9."},
      {5, 9, "Odd: %0 %% 100% %one %"},  /* only %1 .. %9 are placeholders */
      {6, 0, ""},
      {8, 0, "  quoted \"text\"\tend  "},
      {4000000000ul, 0, "Largest numbers work too."},
  };
  char out[128];
  unsigned long len;
  unsigned i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    XT_EQ(fetch(FIX("GOOD.MSG"), cases[i].number, ins, cases[i].count, 100, out, &len), 0);
    XT_STREQ(out, cases[i].want);
    XT_EQ(len, strlen(cases[i].want));
  }
}

XT_TEST(host_message_null_insert_is_empty) {
  const char *ins[3] = {"a", 0, "c"};
  char out[128];
  unsigned long len;
  XT_EQ(fetch(FIX("GOOD.MSG"), 2, ins, 3, 100, out, &len), 0);
  XT_STREQ(out, "A=a B= C=c.");
}

XT_TEST(host_message_never_overruns_the_room) {
  static const char *const ins[3] = {"abcdefghij", "x", "y"};
  static const struct {
    unsigned long number, room;
    HOSTRC rc;
    const char *want;
  } cases[] = {
      {7, 13, 0, "0123456789AB"},
      {7, 12, 0, "0123456789AB"}, /* exactly the room */
      {7, 11, HOST_MR_INSUFFICIENT_ROOM, "0123456789A"},
      {7, 1, HOST_MR_INSUFFICIENT_ROOM, "0"},
      {7, 0, HOST_MR_INSUFFICIENT_ROOM, ""},
      {6, 0, 0, ""},
      {2, 8, HOST_MR_INSUFFICIENT_ROOM, "A=abcdef"}, /* cut inside an insert */
      {2, 12, HOST_MR_INSUFFICIENT_ROOM, "A=abcdefghij"},
      {2, 20, HOST_MR_INSUFFICIENT_ROOM, "A=abcdefghij B=x C=y"},
      {2, 21, 0, "A=abcdefghij B=x C=y."},
  };
  char out[128];
  unsigned long len;
  unsigned i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    XT_EQ(fetch(FIX("GOOD.MSG"), cases[i].number, ins, 3, cases[i].room, out, &len),
          cases[i].rc);
    XT_EQ(len, strlen(cases[i].want));
    XT_STREQ(out, cases[i].want);
  }
}

XT_TEST(host_message_codes_for_bad_files) {
  static const struct {
    const char *file;
    unsigned long number;
    HOSTRC rc;
  } cases[] = {
      {FIX("GOOD.MSG"), 9, HOST_MR_MID_NOT_FOUND},
      {FIX("GOOD.MSG"), 0, HOST_MR_MID_NOT_FOUND},
      {FIX("GOOD.MSG"), 5001, HOST_MR_MID_NOT_FOUND},
      {FIX("NONE.MSG"), 1, HOST_FILE_NOT_FOUND},
      {FIXTURE_DIR "/nowhere/GOOD.MSG", 1, HOST_FILE_NOT_FOUND},
      {FIX("GOOD.MSG/x"), 1, HOST_FILE_NOT_FOUND}, /* a file is not a directory */
      {FIX("DIR.MSG"), 1, HOST_MR_UN_ACCESS},
      {FIX("EMPTY.MSG"), 1, HOST_MR_UN_PERFORM},
      {FIX("SHORT.MSG"), 1, HOST_MR_UN_PERFORM},
      {FIX("TRUNC.MSG"), 1, HOST_MR_UN_PERFORM},
      {FIX("LONGER.MSG"), 1, HOST_MR_UN_PERFORM},
      {FIX("MAGIC.MSG"), 1, HOST_MR_UN_PERFORM},
      {FIX("VERSION.MSG"), 1, HOST_MR_UN_PERFORM},
      {FIX("FLIP.MSG"), 1, HOST_MR_UN_PERFORM},
      {FIX("COUNT.MSG"), 1, HOST_MR_UN_PERFORM},
      {FIX("BADOFF.MSG"), 2, HOST_MR_UN_PERFORM}, /* damage in another entry counts too */
      {FIX("HDROFF.MSG"), 2, HOST_MR_UN_PERFORM},
      {FIX("BADLEN.MSG"), 2, HOST_MR_UN_PERFORM},
      {FIX("ORDER.MSG"), 2, HOST_MR_UN_PERFORM},
      {FIX("FLIP.MSG"), 12345, HOST_MR_UN_PERFORM}, /* damage wins over a missing number */
  };
  char out[128];
  unsigned long len;
  unsigned i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    HOSTRC rc = fetch(cases[i].file, cases[i].number, 0, 0, 100, out, &len);
    if (rc != cases[i].rc) {
      xt_put(cases[i].file);
      xt_put(": ");
    }
    XT_EQ(rc, cases[i].rc);
    XT_EQ(len, 0);
  }
}

XT_TEST(host_message_argument_errors) {
  char buf[8];
  unsigned long len = 5;
  XT_EQ(HostGetMessage(0, 0, buf, sizeof buf, 1, FIX("GOOD.MSG"), 0), HOST_INVALID_PARAMETER);
  XT_EQ(HostGetMessage(0, 0, 0, 8, 1, FIX("GOOD.MSG"), &len), HOST_INVALID_PARAMETER);
  XT_EQ(len, 0);
  XT_EQ(HostGetMessage(0, 0, buf, sizeof buf, 1, 0, &len), HOST_INVALID_PARAMETER);
  XT_EQ(HostGetMessage(0, 0, buf, sizeof buf, 1, "", &len), HOST_INVALID_PARAMETER);
}

/* ---- handle types ------------------------------------------------------ */

XT_TEST(handle_type_of_invalid_handles) {
  unsigned long type = 7, attr = 7;
  XT_EQ(HostQueryHandleType(77, &type, &attr), HOST_INVALID_HANDLE);
  XT_EQ(HostQueryHandleType(0xFFFFFFFFul, &type, &attr), HOST_INVALID_HANDLE);
  XT_EQ(HostQueryHandleType(0x80000000ul, &type, &attr), HOST_INVALID_HANDLE);
  XT_EQ(type, 7);
  XT_EQ(HostQueryHandleType(1, 0, &attr), HOST_INVALID_PARAMETER);
}

/* ---- integer formatters ------------------------------------------------ */

XT_TEST(integer_formatters) {
  static const struct {
    long value;
    int radix;
    const char *want;
  } signed_cases[] = {
      {0, 8, "0"},
      {0, 10, "0"},
      {-255, 16, "ffffff01"},
      {-255, 10, "-255"},
      {255, 16, "ff"},
      {-1, 2, "11111111111111111111111111111111"},
      {-1, 10, "-1"},
      {(long)0x80000000ul, 10, "-2147483648"},
      {(long)0x80000000ul, 16, "80000000"},
      {(long)0x80000000ul, 8, "20000000000"},
      {2147483647, 10, "2147483647"},
      {2147483647, 36, "zik0zj"},
      {35, 36, "z"},
      {-35, 36, "1z141y5"}, /* 4294967261 */
      {1234567, 10, "1234567"},
      {-7, 7, "211301422344"},
  };
  static const struct {
    unsigned long value;
    int radix;
    const char *want;
  } unsigned_cases[] = {
      {0, 2, "0"},
      {255, 2, "11111111"},
      {0xFFFFFFFFul, 10, "4294967295"},
      {0xFFFFFFFFul, 16, "ffffffff"},
      {0xFFFFFFFFul, 2, "11111111111111111111111111111111"},
      {0x80000000ul, 10, "2147483648"},
      {0xDEADBEEFul, 16, "deadbeef"},
      {0xFFFFFFFFul, 36, "1z141z3"},
      {100, 3, "10201"},
  };
  char buf[40];
  unsigned i;
  for (i = 0; i < sizeof signed_cases / sizeof signed_cases[0]; ++i) {
    memset(buf, '#', sizeof buf);
    XT_EQ_PTR(_ltoa(signed_cases[i].value, buf, signed_cases[i].radix), buf);
    XT_STREQ(buf, signed_cases[i].want);
    memset(buf, '#', sizeof buf);
    XT_EQ_PTR(_itoa((int)signed_cases[i].value, buf, signed_cases[i].radix), buf);
    XT_STREQ(buf, signed_cases[i].want);
  }
  for (i = 0; i < sizeof unsigned_cases / sizeof unsigned_cases[0]; ++i) {
    memset(buf, '#', sizeof buf);
    XT_EQ_PTR(_ultoa(unsigned_cases[i].value, buf, unsigned_cases[i].radix), buf);
    XT_STREQ(buf, unsigned_cases[i].want);
    XT_EQ(buf[strlen(buf) + 1], '#'); /* nothing behind the terminator */
  }
}

/* ---- assert ------------------------------------------------------------ */

static int g_evaluated;
static int touch(int v) {
  ++g_evaluated;
  return v;
}

#define NDEBUG
#include <assert.h>
static void assert_off(void) { assert(touch(0)); }
#undef NDEBUG
#include <assert.h>
static void assert_on(void) { assert(touch(1)); }

XT_TEST(assert_with_ndebug_does_nothing) {
  g_evaluated = 0;
  assert_off(); /* would abort if it were on */
  XT_EQ(g_evaluated, 0);
  assert_on(); /* re-included without NDEBUG: evaluates, passes */
  XT_EQ(g_evaluated, 1);
}

XT_MAIN
