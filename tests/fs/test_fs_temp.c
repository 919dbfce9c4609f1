/* test_fs_temp.c - temporary names and files: tmpnam's directory and
   counter, names that no file has (across threads and processes),
   _tempnam's directory, separator, random part and block, tmpfile and
   mkstemp.

   Case "tmpnam_child" is the child of "tmpnam_processes". */
#include <errno.h>
#include <io.h>
#include <malloc.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fs_util.h"
#include "xtest.h"

static char g_self[300]; /* this program, for the children */

/* The current directory as the host names it in full. */
static const char *host_cwd(char *buf, unsigned long size) {
  return HostQueryPathInfo(".", HOST_INFO_FULL_NAME, buf, size) == 0 ? buf : 0;
}

static int starts_with(const char *s, const char *prefix) {
  while (*prefix)
    if (*s++ != *prefix++) return 0;
  return 1;
}

/* The five counter digits of a tmpnam name (its last 9 .. 5 characters). */
static long counter_of(const char *name) {
  unsigned long n = str_len(name);
  long v = 0;
  for (unsigned long i = n - 9; i < n - 4; ++i) v = v * 10 + (name[i] - '0');
  return v;
}

/* Writes a counter value into a tmpnam name. */
static void set_counter(char *name, long c) {
  unsigned long n = str_len(name);
  for (unsigned long i = n - 5; i >= n - 9; --i, c /= 10) name[i] = (char)('0' + c % 10);
}

XT_TEST(tmpnam_names) {
  XT_REQUIRE(_putenv("TMP=") == 0);
  char a[L_tmpnam], b[L_tmpnam], pid[4];
  XT_CHECK(tmpnam(a) == a);
  XT_CHECK(tmpnam(b) == b);
  /* ".\", three hexadecimal digits of the process, five of the counter. */
  static const char hex[] = "0123456789abcdef";
  int p = getpid() & 0xFFF;
  pid[0] = hex[p >> 8];
  pid[1] = hex[(p >> 4) & 15];
  pid[2] = hex[p & 15];
  pid[3] = 0;
  XT_EQ(str_len(a), 2 + 8 + 4);
  XT_CHECK(starts_with(a, ".\\"));
  XT_CHECK(starts_with(a + 2, pid));
  XT_STREQ(a + 10, ".CTN");
  XT_EQ(counter_of(b), (counter_of(a) + 1) % 100000);
  XT_CHECK(!str_eq(a, b));
  XT_EQ(kind_of(a), 0);
  /* The thread's own buffer, the same each time. */
  char *t1 = tmpnam(0);
  XT_REQUIRE(t1 != 0);
  char keep[L_tmpnam];
  strcpy(keep, t1);
  char *t2 = tmpnam(0);
  XT_CHECK(t2 == t1);
  XT_CHECK(!str_eq(keep, t2));
  /* A name some file has already is passed over. */
  char next[L_tmpnam];
  strcpy(next, t2);
  set_counter(next, (counter_of(t2) + 1) % 100000);
  XT_REQUIRE(put_text(next, "taken") == 0);
  char *t3 = tmpnam(0);
  XT_EQ(counter_of(t3), (counter_of(next) + 1) % 100000);
  char buf[16];
  XT_STREQ(get_text(next, buf, sizeof buf), "taken");
  wipe(next);
}

XT_TEST(tmpnam_directory) {
  char cwd[300];
  XT_REQUIRE(host_cwd(cwd, sizeof cwd) != 0);
  wipe("tdir");
  XT_REQUIRE(HostCreateDir("tdir", 0) == 0);
  static char env[600], want[600], longdir[400];
  memset(longdir, 'x', sizeof longdir);
  longdir[0] = 'C';
  longdir[1] = ':';
  longdir[2] = '\\';
  longdir[300] = 0;
  static const struct {
    const char *value; /* after "TMP=" */
    const char *prefix;  /* "+" stands for the current directory */
  } rows[] = {
      {"tdir", "tdir\\"},
      {"tdir\\", "tdir\\"},
      {"tdir/", "tdir\\"},
      {"  tdir  ", "tdir\\"},
      {"tdir;", "tdir\\"},
      {" tdir\\; ", "tdir\\"},
      {"tdir\\\\", ".\\"},
      {"tdir//", ".\\"},
      {"nosuchdir", ".\\"},
      {"C:\\", "C:\\"},
      {"\\", "\\"},
      {"/", "/"},
      {"+", "+"},
      {"", ".\\"},
      {"   ", ".\\"},
  };
  for (int i = 0; i < (int)(sizeof rows / sizeof rows[0]); ++i) {
    strcpy(env, "TMP=");
    if (str_eq(rows[i].value, "+"))
      strcat(env, cwd);
    else
      strcat(env, rows[i].value);
    XT_REQUIRE(_putenv(env) == 0);
    if (str_eq(rows[i].prefix, "+")) {
      strcpy(want, cwd);
      strcat(want, "\\");
    } else {
      strcpy(want, rows[i].prefix);
    }
    char *n = tmpnam(0);
    int ok = n && starts_with(n, want) && str_len(n) == str_len(want) + 12;
    if (!ok) {
      xt_put("  TMP row ");
      xt_put_i(i);
      xt_put(": ");
      xt_put(n ? n : "(null)");
      xt_put("\n");
    }
    XT_CHECK(ok);
  }
  /* A directory too long to leave room for the name. */
  strcpy(env, "TMP=");
  strcat(env, longdir);
  XT_REQUIRE(_putenv(env) == 0);
  char *n = tmpnam(0);
  XT_CHECK(n && starts_with(n, ".\\"));
  _putenv("TMP=");
  wipe("tdir");
}

/* ---- names across threads and processes --------------------------------- */

#define PER_THREAD 150
static char g_names[4][PER_THREAD][L_tmpnam];
static HEVENT g_done[4];

static void name_maker(void *arg) {
  int t = (int)(unsigned long)arg;
  for (int i = 0; i < PER_THREAD; ++i)
    if (!tmpnam(g_names[t][i])) g_names[t][i][0] = 0;
  HostPostEvent(g_done[t]);
}

static int compare_names(const void *a, const void *b) { return strcmp((const char *)a, (const char *)b); }

XT_TEST(tmpnam_threads) {
  _putenv("TMP=");
  for (int t = 0; t < 4; ++t) {
    XT_REQUIRE(HostCreateEvent(0, &g_done[t], 0, 0) == 0);
    XT_REQUIRE(_beginthread(name_maker, 0, 65536, (void *)(unsigned long)t) != -1);
  }
  for (int t = 0; t < 4; ++t) {
    HostWaitEvent(g_done[t], HOST_WAIT_FOREVER);
    HostCloseEvent(g_done[t]);
  }
  qsort(g_names, 4 * PER_THREAD, L_tmpnam, compare_names);
  char(*all)[L_tmpnam] = &g_names[0][0];
  XT_CHECK(all[0][0] != 0); /* every call gave a name */
  int dups = 0;
  for (int i = 1; i < 4 * PER_THREAD; ++i) dups += strcmp(all[i - 1], all[i]) == 0;
  XT_EQ(dups, 0);
}

/* The child: its names, one a line, into the file FS_NAMES names. */
XT_TEST(tmpnam_child) {
  const char *out = getenv("FS_NAMES");
  if (!out || !*out) return; /* not a child */
  FILE *f = fopen(out, "w");
  XT_REQUIRE(f != 0);
  for (int i = 0; i < PER_THREAD; ++i) {
    char n[L_tmpnam];
    XT_REQUIRE(tmpnam(n) != 0);
    fputs(n, f);
    fputc('\n', f);
  }
  XT_EQ(fclose(f), 0);
}

XT_TEST(tmpnam_processes) {
  if (!g_self[0]) return;
  _putenv("TMP=");
  int pids[2];
  for (int c = 0; c < 2; ++c) {
    XT_REQUIRE(_putenv(c ? "FS_NAMES=names1.txt" : "FS_NAMES=names0.txt") == 0);
    pids[c] = _spawnl(P_NOWAIT, g_self, g_self, "tmpnam_child", (char *)0);
    XT_REQUIRE(pids[c] != -1);
  }
  _putenv("FS_NAMES=");
  for (int c = 0; c < 2; ++c) {
    int status = -1;
    XT_EQ(_cwait(&status, pids[c], 0), pids[c]);
    XT_EQ(status, 0);
  }
  static char all[2 * PER_THREAD][L_tmpnam];
  int n = 0;
  for (int c = 0; c < 2; ++c) {
    FILE *f = fopen(c ? "names1.txt" : "names0.txt", "r");
    XT_REQUIRE(f != 0);
    while (n < 2 * PER_THREAD && fgets(all[n], L_tmpnam, f)) ++n;
    fclose(f);
  }
  XT_EQ(n, 2 * PER_THREAD);
  qsort(all, (size_t)n, L_tmpnam, compare_names);
  int dups = 0;
  for (int i = 1; i < n; ++i) dups += strcmp(all[i - 1], all[i]) == 0;
  XT_EQ(dups, 0);
  wipe("names0.txt");
  wipe("names1.txt");
}

/* ---- _tempnam ------------------------------------------------------------ */

XT_TEST(tempnam_directories) {
  char cwd[300], want[600];
  XT_REQUIRE(host_cwd(cwd, sizeof cwd) != 0);
  wipe("ta");
  wipe("tb");
  XT_REQUIRE(HostCreateDir("ta", 0) == 0 && HostCreateDir("tb", 0) == 0);
  static const struct {
    const char *tmp, *dir, *prefix, *want;
  } rows[] = {
      {"", "ta", "pre", "ta\\pre"},          /* the argument, a separator added */
      {"", "ta\\", "pre", "ta\\pre"},        /* no second separator */
      {"", "ta/", "p", "ta/p"},
      {"tb", "ta", "pre", "tb\\pre"},        /* TMP first */
      {"nosuchdir", "ta", "pre", "ta\\pre"}, /* a TMP that is no directory */
      {"", "nosuchdir", "pre", "\\pre"},     /* then the root */
      {"", "", "pre", "\\pre"},
      {"", 0, "pre", "\\pre"},
      {"", "ta", "", "ta\\"},
      {"", "ta", 0, "ta\\"},
      {"", "C:\\", "pre", "C:\\pre"},
  };
  for (int i = 0; i < (int)(sizeof rows / sizeof rows[0]); ++i) {
    char env[64] = "TMP=";
    strcat(env, rows[i].tmp);
    XT_REQUIRE(_putenv(env) == 0);
    char *n = _tempnam(rows[i].dir, rows[i].prefix);
    strcpy(want, rows[i].want);
    unsigned long plen = rows[i].prefix ? str_len(rows[i].prefix) : 0;
    int ok = n && starts_with(n, want) && str_len(n) == str_len(want) + (8 - plen) + 4 &&
             str_eq(n + str_len(n) - 4, ".C2T") && _msize(n) >= str_len(n) + 1 &&
             kind_of(n) == 0;
    /* The random part is drawn from capitals and digits. */
    for (unsigned long k = str_len(want); ok && k < str_len(n) - 4; ++k)
      ok = (n[k] >= 'A' && n[k] <= 'Z') || (n[k] >= '0' && n[k] <= '9');
    if (!ok) {
      xt_put("  _tempnam row ");
      xt_put_i(i);
      xt_put(": ");
      xt_put(n ? n : "(null)");
      xt_put("\n");
    }
    XT_CHECK(ok);
    free(n);
  }
  _putenv("TMP=");
  wipe("ta");
  wipe("tb");
}

XT_TEST(tempnam_long_prefix) {
  _putenv("TMP=");
  wipe("tc");
  XT_REQUIRE(HostCreateDir("tc", 0) == 0);
  /* Eight characters or more: the one name, without a random part. */
  char *n = _tempnam("tc", "eightchr");
  XT_STREQ(n, "tc\\eightchr.C2T");
  XT_CHECK(n && _msize(n) >= 16);
  XT_REQUIRE(put_text(n, "mine") == 0);
  errno = 0;
  char *again = _tempnam("tc", "eightchr");
  XT_CHECK(again == 0);
  XT_EQ(errno, EEXIST);
  char buf[16];
  XT_STREQ(get_text(n, buf, sizeof buf), "mine");
  wipe(n);
  free(n);
  n = _tempnam("tc", "a_longer_prefix");
  XT_STREQ(n, "tc\\a_longer_prefix.C2T");
  free(n);
  /* Too long for any file: refused, not cut. */
  static char prefix[300];
  memset(prefix, 'p', sizeof prefix);
  prefix[260] = 0;
  errno = 0;
  XT_CHECK(_tempnam("tc", prefix) == 0);
  XT_EQ(errno, ERANGE);
  /* Many names in a row differ. */
  static char seen[64][32];
  int dups = 0;
  for (int i = 0; i < 64; ++i) {
    char *t = _tempnam("tc", "r");
    XT_REQUIRE(t != 0);
    strcpy(seen[i], t);
    free(t);
    for (int k = 0; k < i; ++k) dups += strcmp(seen[k], seen[i]) == 0;
  }
  XT_EQ(dups, 0);
  wipe("tc");
}

/* ---- tmpfile ------------------------------------------------------------- */

XT_TEST(tmpfile_streams) {
  _putenv("TMP=");
  FILE *a = tmpfile(), *b = tmpfile();
  XT_REQUIRE(a != 0 && b != 0);
  XT_CHECK(!str_eq(a->_name, b->_name));
  XT_EQ(kind_of(a->_name), 1);
  XT_STREQ(a->_name + str_len(a->_name) - 4, ".CTF");
  /* Binary, for update: what is written reads back byte for byte. */
  XT_CHECK(fputs("one\ntwo\n", a) >= 0);
  rewind(a);
  char buf[32];
  XT_EQ(fread(buf, 1, sizeof buf, a), 8);
  XT_CHECK(memcmp(buf, "one\ntwo\n", 8) == 0);
  char name_a[300], name_b[300];
  strcpy(name_a, a->_name);
  strcpy(name_b, b->_name);
  XT_EQ(fclose(a), 0);
  XT_EQ(kind_of(name_a), 0);
  XT_EQ(kind_of(name_b), 1);
  XT_EQ(_rmtmp(), 1);
  XT_EQ(kind_of(name_b), 0);
}

XT_TEST(tmpfile_passes_over_taken_names) {
  _putenv("TMP=");
  /* The next counter value, as tmpnam shows it, taken by a file of the
     ".CTF" kind: tmpfile leaves that file alone. */
  char n[L_tmpnam];
  XT_REQUIRE(tmpnam(n) != 0);
  set_counter(n, (counter_of(n) + 1) % 100000);
  strcpy(n + str_len(n) - 4, ".CTF");
  XT_REQUIRE(put_text(n, "someone else's") == 0);
  FILE *f = tmpfile();
  XT_REQUIRE(f != 0);
  XT_CHECK(!str_eq(f->_name + str_len(f->_name) - 12, n + 2));
  fclose(f);
  char buf[32];
  XT_STREQ(get_text(n, buf, sizeof buf), "someone else's");
  wipe(n);
}

int main(int argc, char **argv) {
  if (argv[0] && str_len(argv[0]) < sizeof g_self) strcpy(g_self, argv[0]);
  /* Run as a child: only the case asked for. */
  return xt_run(argc, argv);
}/* mkstemp: the six X's become a name no file had, made and opened for
   reading and writing in binary mode; a template without six X's at the
   end, or in a missing directory, fails and stays as it was. */
XT_TEST(mkstemp_makes_new_files) {
  HostCreateDir("mk", 0);
  static const struct {
    const char *tmpl;
    int err; /* 0: made */
  } cases[] = {
      {"tXXXXXX", 0},        {"mk\\pXXXXXX", 0},   {"mk/XXXXXX", 0},
      {"XXXXXXXX", 0},       {"tXXXXX", EINVAL},    {"XXXXX", EINVAL},
      {"", EINVAL},          {"tXXXXXXa", EINVAL},  {"tXXXxXXX", EINVAL},
      {"nodir\\XXXXXX", ENOENT},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    char a[64], b[64];
    strcpy(a, cases[i].tmpl);
    strcpy(b, cases[i].tmpl);
    size_t n = strlen(a);
    errno = 0;
    int ha = mkstemp(a);
    int ea = errno;
    int hb = mkstemp(b);
    if (cases[i].err) {
      XT_EQ(ha, -1);
      XT_EQ(hb, -1);
      XT_EQ(ea, cases[i].err);
      XT_STREQ(a, cases[i].tmpl);
      continue;
    }
    XT_REQUIRE(ha >= 0 && hb >= 0);
    XT_EQ(strlen(a), n);
    XT_CHECK(strncmp(a, cases[i].tmpl, n - 6) == 0);
    XT_CHECK(strcmp(a + n - 6, "XXXXXX") != 0);
    XT_CHECK(strcmp(a, b) != 0);
    XT_EQ(kind_of(a), 1);
    XT_EQ(_filelength(ha), 0);
    XT_EQ(_write(ha, "a\nb", 3), 3); /* binary: the bytes as they are */
    XT_EQ(_lseek(ha, 0, SEEK_SET), 0);
    char back[8] = {0};
    XT_EQ(_read(ha, back, sizeof back), 3);
    XT_STREQ(back, "a\nb");
    XT_EQ(_close(ha), 0);
    XT_EQ(_close(hb), 0);
    char text[8];
    XT_STREQ(get_text(a, text, sizeof text), "a\nb");
    wipe(a);
    wipe(b);
  }
  errno = 0;
  XT_EQ(mkstemp(NULL), -1);
  XT_EQ(errno, EINVAL);
  wipe("mk");
}


