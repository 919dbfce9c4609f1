/* test_posix_strings.c - strsep, stpcpy, stpncpy, memmem, strcasestr,
   strlcpy, strlcat, strerror_r and strsignal, and basename and dirname
   (libgen.h). Built with -fno-builtin so that every call reaches the
   library. */
#include <errno.h>
#include <libgen.h>
#include <signal.h>
#include <string.h>
#include <strings.h>

#include "xtest.h"

XT_TEST(strsep_fields) {
  /* Empty fields count; the position becomes null after the last. */
  static const struct {
    const char *text, *delims;
    const char *fields[6];
  } cases[] = {
      {"a,b,,c", ",", {"a", "b", "", "c", 0}},
      {",x;y,", ",;", {"", "x", "y", "", 0}},
      {"", ",", {"", 0}},
      {"plain", "", {"plain", 0}},
      {"k=v\xe9w", "\xe9", {"k=v", "w", 0}},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    char buf[32];
    strcpy(buf, cases[i].text);
    char *pos = buf;
    unsigned k = 0;
    for (; cases[i].fields[k]; ++k) {
      char *f = strsep(&pos, cases[i].delims);
      XT_STREQ(f, cases[i].fields[k]);
    }
    XT_CHECK(pos == 0);
    XT_CHECK(strsep(&pos, cases[i].delims) == 0);
  }
}

XT_TEST(stpcpy_and_stpncpy) {
  char buf[16];
  memset(buf, 'z', sizeof buf);
  char *end = stpcpy(stpcpy(buf, "ab"), "cde");
  XT_EQ(end - buf, 5);
  XT_STREQ(buf, "abcde");
  XT_EQ(buf[6], 'z');
  /* stpncpy: short source pads with NULs and returns the first NUL; a
     source of n or more bytes fills n and returns dst + n, unterminated. */
  static const struct {
    const char *src;
    size_t n, ret;
    const char *want; /* the n bytes stored */
  } cases[] = {
      {"abc", 6, 3, "abc\0\0\0"}, {"abcdef", 4, 4, "abcd"}, {"abcd", 4, 4, "abcd"},
      {"", 3, 0, "\0\0\0"},       {"xy", 0, 0, ""},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    memset(buf, 'z', sizeof buf);
    char *r = stpncpy(buf, cases[i].src, cases[i].n);
    XT_EQ(r - buf, (long)cases[i].ret);
    XT_EQ(memcmp(buf, cases[i].want, cases[i].n), 0);
    XT_EQ(buf[cases[i].n], 'z');
  }
}

XT_TEST(memmem_finds) {
  static const char hay[] = "abcab\0abd\0abcabd";
  static const struct {
    const char *pat;
    size_t m;
    long at; /* -1: not found */
  } cases[] = {
      {"abd", 3, 6},     {"ab", 2, 0},        {"\0ab", 3, 5},  {"abcabd", 6, 10},
      {"abcabdx", 7, -1}, {"", 0, 0},          {"d\0a", 3, 8},  {"zz", 2, -1},
      {"bd", 2, 7},
  };
  size_t n = sizeof hay - 1;
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const char *r = memmem(hay, n, cases[i].pat, cases[i].m);
    XT_EQ(r ? r - hay : -1, cases[i].at);
  }
  /* The block's length bounds the search: nothing past it is read. */
  XT_CHECK(memmem(hay, 8, "abd", 3) == 0);
  XT_CHECK(memmem(hay, 9, "abd", 3) == hay + 6);
  XT_CHECK(memmem(hay, 2, "abc", 3) == 0);
}

XT_TEST(strcasestr_finds) {
  static const struct {
    const char *s, *pat;
    long at;
  } cases[] = {
      {"Hello World", "WORLD", 6}, {"Hello", "", 0},  {"abcABC", "cab", 2},
      {"abc", "abcd", -1},         {"aAb", "ab", 1},  {"", "a", -1},
      {"xyz", "Z", 2},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const char *r = strcasestr(cases[i].s, cases[i].pat);
    XT_EQ(r ? r - cases[i].s : -1, cases[i].at);
  }
}

XT_TEST(strlcpy_and_strlcat) {
  static const struct {
    const char *src;
    size_t size;
    const char *want;
  } copies[] = {
      {"hello", 10, "hello"}, {"hello", 6, "hello"}, {"hello", 5, "hell"},
      {"hello", 1, ""},       {"", 4, ""},
  };
  for (unsigned i = 0; i < sizeof copies / sizeof copies[0]; ++i) {
    char buf[12];
    memset(buf, 'z', sizeof buf);
    XT_EQ(strlcpy(buf, copies[i].src, copies[i].size), strlen(copies[i].src));
    XT_STREQ(buf, copies[i].want);
    XT_EQ(buf[copies[i].size], 'z');
  }
  char z[2] = {'q', 'q'};
  XT_EQ(strlcpy(z, "abc", 0), 3u);
  XT_EQ(z[0], 'q');

  static const struct {
    const char *dst, *src;
    size_t size, ret;
    const char *want;
  } cats[] = {
      {"ab", "cd", 10, 4, "abcd"}, {"ab", "cdef", 5, 6, "abcd"}, {"ab", "cd", 3, 4, "ab"},
      {"abc", "d", 3, 4, "abc"},   {"", "xyz", 2, 3, "x"},
  };
  for (unsigned i = 0; i < sizeof cats / sizeof cats[0]; ++i) {
    char buf[12];
    memset(buf, 'z', sizeof buf);
    memcpy(buf, cats[i].dst, strlen(cats[i].dst) + 1);
    XT_EQ(strlcat(buf, cats[i].src, cats[i].size), cats[i].ret);
    XT_STREQ(buf, cats[i].want);
  }
  /* No NUL within size bytes: the buffer is left alone. */
  char full[4] = {'a', 'b', 'c', 'd'};
  XT_EQ(strlcat(full, "xy", 4), 6u);
  XT_EQ(memcmp(full, "abcd", 4), 0);
}

XT_TEST(strerror_r_texts) {
  char buf[240];
  /* The text is strerror's, the library's own message. */
  static const int known[] = {ENOENT, ENOMEM, EINVAL, ERANGE, EEXIST, ENOTDIR, EPERM, ECANCELED};
  for (unsigned i = 0; i < sizeof known / sizeof known[0]; ++i) {
    errno = 0;
    XT_EQ(strerror_r(known[i], buf, sizeof buf), 0);
    XT_STREQ(buf, strerror(known[i]));
    XT_CHECK(buf[0] != 0);
    XT_EQ(errno, 0);
  }
  /* Too small: as much as fits, terminated, and ERANGE. */
  size_t len = strlen(strerror(ENOENT));
  XT_CHECK(len > 5);
  memset(buf, 'z', sizeof buf);
  XT_EQ(strerror_r(ENOENT, buf, 5), ERANGE);
  XT_EQ(strlen(buf), 4u);
  XT_EQ(strncmp(buf, strerror(ENOENT), 4), 0);
  XT_EQ(buf[5], 'z');
  XT_EQ(strerror_r(ENOENT, buf, len), ERANGE);
  XT_EQ(strerror_r(ENOENT, buf, len + 1), 0);
  XT_EQ(strerror_r(ENOENT, buf, 0), ERANGE);
  /* Numbers errno.h does not name. */
  static const int unknown[] = {0, 5, 15, 59, 61, 199, 228, -1, 100000};
  for (unsigned i = 0; i < sizeof unknown / sizeof unknown[0]; ++i)
    XT_EQ(strerror_r(unknown[i], buf, sizeof buf), EINVAL);
}

XT_TEST(strsignal_texts) {
  XT_STREQ(strsignal(SIGSEGV), "Segmentation fault");
  XT_STREQ(strsignal(SIGINT), "Interrupt");
  XT_STREQ(strsignal(SIGBREAK), "Break");
  XT_STREQ(strsignal(0), "Unknown signal");
  XT_STREQ(strsignal(11), "Unknown signal");
  XT_STREQ(strsignal(-3), "Unknown signal");
  /* Every signal has a text of its own. */
  for (int a = 1; a <= SIGBREAK; ++a)
    for (int b = a + 1; b <= SIGBREAK; ++b) XT_CHECK(strcmp(strsignal(a), strsignal(b)) != 0);
}

XT_TEST(basename_and_dirname) {
  static const struct {
    const char *path, *base, *dir;
  } cases[] = {
      {"/usr/lib", "lib", "/usr"},
      {"/usr/", "usr", "/"},
      {"usr", "usr", "."},
      {"/", "/", "/"},
      {"//", "/", "/"},
      {"///a//", "a", "/"},
      {".", ".", "."},
      {"..", "..", "."},
      {"", ".", "."},
      {"a/b/c/", "c", "a/b"},
      {"a//b", "b", "a"},
      {"C:\\dir\\file.txt", "file.txt", "C:\\dir"},
      {"C:\\dir\\", "dir", "C:\\"},
      {"C:\\", "\\", "C:\\"},
      {"C:", ".", "C:"},
      {"C:name", "name", "C:"},
      {"d:/x/y", "y", "d:/x"},
      {"dir\\sub/leaf", "leaf", "dir\\sub"},
      {"1:x", "1:x", "."}, /* not a drive */
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    char a[64], b[64];
    strcpy(a, cases[i].path);
    strcpy(b, cases[i].path);
    XT_STREQ(basename(a), cases[i].base);
    XT_STREQ(dirname(b), cases[i].dir);
  }
  XT_STREQ(basename(0), ".");
  XT_STREQ(dirname(0), ".");
}

XT_MAIN
