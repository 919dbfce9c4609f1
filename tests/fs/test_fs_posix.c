/* test_fs_posix.c - the POSIX names (access, chmod, stat, fstat, unlink,
   mkdir, rmdir, chdir, getcwd, utime, open, close, read, write, lseek,
   dup, dup2, isatty, umask): each is a function of its own whose address a
   program may take, and gives the result, the errno and the file system of
   the underscore form, on success and on failure alike; and the POSIX
   names without an underscore form (fchmod, chown, fchown). */
#include <direct.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/utime.h>
#include <unistd.h>
#include <utime.h>

#include "fs_util.h"
#include "xtest.h"

/* The fixture: "f" holding "data", read-only "ro", directory "d". */
static void fixture(void) {
  wipe("n");
  wipe("d");
  wipe("f");
  wipe("ro");
  put_text("f", "data");
  {
    /* A fixed time: two fixtures a second apart must not differ in it. */
    struct utimbuf t = {1000000000, 1000000000};
    _utime("f", &t);
  }
  put_text("ro", "keep");
  set_readonly("ro", 1);
  HostCreateDir("d", 0);
}

/* What a call left: its result, errno, and the state of the names. */
typedef struct {
  long result;
  int err;
  int f, ro, d, n; /* kind_of each */
  long long f_time;
  char f_text[16];
  char extra[300]; /* what the call produced (a name, bytes read, a status) */
} outcome;

/* One call of either form: form 0 the underscore name, 1 the POSIX name,
   each through a pointer to it. */
typedef void (*call_fn)(int form, int variant, outcome *o);

static void finish(outcome *o, long result) {
  o->result = result;
  o->err = errno;
  o->f = kind_of("f");
  o->ro = kind_of("ro");
  o->d = kind_of("d");
  o->n = kind_of("n");
  o->f_time = write_time("f");
  if (!get_text("f", o->f_text, sizeof o->f_text)) o->f_text[0] = 0;
}

static const char *const names[] = {"f", "ro", "d", "missing", "", "D:\\f"};

static void c_access(int form, int v, outcome *o) {
  int (*fn)(const char *, int) = form ? access : _access;
  static const int modes[] = {F_OK, W_OK, R_OK, W_OK | R_OK, X_OK, 3};
  finish(o, fn(names[v % 6], modes[v / 6 % 6]));
}

static void c_chmod(int form, int v, outcome *o) {
  int (*fn)(const char *, int) = form ? chmod : _chmod;
  static const int modes[] = {S_IREAD, S_IWRITE, S_IREAD | S_IWRITE, 0644, 0};
  finish(o, fn(names[v % 6], modes[v / 6 % 5]));
}

static void put_status(outcome *o, long r, const struct stat *st) {
  if (r == 0)
    sprintf(o->extra, "%x %ld %d %ld %ld", st->st_mode, (long)st->st_size, st->st_dev,
            (long)st->st_mtime, (long)st->st_atime);
  finish(o, r);
}

static void c_stat(int form, int v, outcome *o) {
  int (*fn)(const char *, struct stat *) = form ? stat : _stat;
  struct stat st;
  put_status(o, fn(names[v % 6], &st), &st);
}

static void c_fstat(int form, int v, outcome *o) {
  int (*fn)(int, struct stat *) = form ? fstat : _fstat;
  struct stat st;
  int h = v == 0 ? _open("f", O_RDONLY) : v == 1 ? _open("/dev/null", O_RDWR) : 9999;
  put_status(o, fn(h, &st), &st);
  if (h != 9999) _close(h);
}

static void c_unlink(int form, int v, outcome *o) {
  int (*fn)(const char *) = form ? unlink : _unlink;
  finish(o, fn(names[v % 6]));
}

static void c_mkdir(int form, int v, outcome *o) {
  static const char *const dirs[] = {"n", "d", "nodir\\n", ""};
  const char *name = dirs[v % 4];
  finish(o, form ? mkdir(name, 0755) : _mkdir(name));
}

static void c_rmdir(int form, int v, outcome *o) {
  int (*fn)(const char *) = form ? rmdir : _rmdir;
  finish(o, fn(names[v % 6]));
}

static void c_chdir(int form, int v, outcome *o) {
  int (*fn)(const char *) = form ? chdir : _chdir;
  char home[300];
  _getcwd(home, sizeof home);
  long r = fn(names[v % 6]);
  _getcwd(o->extra, sizeof o->extra);
  _chdir(home);
  finish(o, r);
}

static void c_getcwd(int form, int v, outcome *o) {
  static const int sizes[] = {300, 3, 0, -1};
  int size = sizes[v % 4];
  char *r = form ? getcwd(o->extra, (size_t)size) : _getcwd(o->extra, size);
  finish(o, r == o->extra ? 1 : r == 0 ? 0 : 2);
}

static void c_utime(int form, int v, outcome *o) {
  int (*fn)(const char *, const struct utimbuf *) = form ? utime : _utime;
  struct utimbuf u = {123456789, 987654321};
  finish(o, fn(names[v % 6], &u));
}

static void c_open_close(int form, int v, outcome *o) {
  int (*op)(const char *, int, ...) = form ? open : _open;
  int (*cl)(int) = form ? close : _close;
  static const int flags[] = {O_RDONLY, O_WRONLY | O_TRUNC, O_RDWR | O_CREAT, 0,
                              O_RDONLY | O_CREAT};
  const char *name = v / 5 % 2 ? "n" : "f";
  int h = op(name, flags[v % 5], S_IREAD | S_IWRITE);
  long r = h < 0 ? h : 1000;
  if (h >= 0) r += cl(h);
  finish(o, r);
  o->err = errno;
  if (h >= 0) o->err = cl(h) == -1 ? errno : -1; /* closing twice fails alike */
}

static void c_read_write(int form, int v, outcome *o) {
  /* ssize_t, size_t and off_t are _read's int, unsigned int and long. */
  ssize_t (*rd)(int, void *, size_t) = form ? read : _read;
  ssize_t (*wr)(int, const void *, size_t) = form ? write : _write;
  off_t (*sk)(int, off_t, int) = form ? lseek : _lseek;
  int h = _open("f", O_RDWR | (v % 2 ? O_BINARY : O_TEXT));
  long r = wr(h, "ab\ncd", 5);
  r = r * 100 + sk(h, 0, SEEK_SET);
  memset(o->extra, 0, 32);
  r = r * 100 + rd(h, o->extra, 20);
  r = r * 100 + sk(h, -1, SEEK_END);
  r = r * 100 + sk(h, -100, SEEK_SET);
  r = r * 100 + sk(h, 0, 7);
  _close(h);
  errno = 0;
  r = r * 10 + rd(h, o->extra + 20, 1) + wr(h, "x", 1);
  finish(o, r);
}

static void c_dup(int form, int v, outcome *o) {
  int (*dp)(int) = form ? dup : _dup;
  int (*dp2)(int, int) = form ? dup2 : _dup2;
  int (*tty)(int) = form ? isatty : _isatty;
  int h = _open("f", O_RDONLY | O_BINARY);
  int c = dp(h);
  long r = c > h ? 1 : c;
  char b[4] = {0};
  r = r * 10 + (c >= 0 ? _read(c, b, 2) : -1);
  r = r * 10 + dp2(h, 50);
  r = r * 10 + dp2(h, -1);
  r = r * 10 + dp(9999);
  r = r * 10 + tty(h) + tty(9999);
  _close(h);
  _close(c);
  _close(50);
  sprintf(o->extra, "%s", b);
  finish(o, r);
}

static void c_umask(int form, int v, outcome *o) {
  int (*um)(int) = form ? umask : _umask;
  static const int masks[] = {S_IWRITE, S_IREAD | S_IWRITE, 022, 0};
  /* A mask of 0 cannot be set again: the mask starts and ends as S_IREAD. */
  _umask(S_IREAD);
  long r = um(masks[v % 4]);
  r = r * 1000 + _umask(S_IREAD);
  finish(o, r);
}

XT_TEST(posix_names_as_underscore_forms) {
  static const struct {
    const char *name;
    call_fn fn;
    int variants;
  } calls[] = {
      {"access", c_access, 36}, {"chmod", c_chmod, 30}, {"stat", c_stat, 6},
      {"fstat", c_fstat, 3},    {"unlink", c_unlink, 6}, {"mkdir", c_mkdir, 4},
      {"rmdir", c_rmdir, 6},    {"chdir", c_chdir, 6},  {"getcwd", c_getcwd, 4},
      {"utime", c_utime, 6},    {"open/close", c_open_close, 10},
      {"read/write/lseek", c_read_write, 2}, {"dup/dup2/isatty", c_dup, 1},
      {"umask", c_umask, 4},
  };
  static outcome a, b;
  int successes = 0, failures = 0;
  for (int i = 0; i < (int)(sizeof calls / sizeof calls[0]); ++i) {
    for (int v = 0; v < calls[i].variants; ++v) {
      memset(&a, 0, sizeof a);
      memset(&b, 0, sizeof b);
      fixture();
      errno = 0;
      calls[i].fn(0, v, &a);
      fixture();
      errno = 0;
      calls[i].fn(1, v, &b);
      int same = a.result == b.result && a.err == b.err && a.f == b.f && a.ro == b.ro &&
                 a.d == b.d && a.n == b.n && a.f_time == b.f_time && str_eq(a.f_text, b.f_text) &&
                 str_eq(a.extra, b.extra);
      if (!same) {
        xt_put("  ");
        xt_put(calls[i].name);
        xt_put(" variant ");
        xt_put_i(v);
        xt_put(": ");
        xt_put_i(a.result);
        xt_put("/");
        xt_put_i(a.err);
        xt_put(" vs ");
        xt_put_i(b.result);
        xt_put("/");
        xt_put_i(b.err);
        xt_put("\n");
      }
      XT_CHECK(same);
      if (a.err == 0 || a.result >= 0) ++successes;
      if (a.err != 0) ++failures;
    }
  }
  /* The table holds both kinds of call. */
  XT_CHECK(successes > 20 && failures > 20);
}

/* A few results the POSIX names must give by themselves. */
XT_TEST(posix_names_work) {
  fixture();
  int h = open("n", O_WRONLY | O_CREAT | O_BINARY, 0644);
  XT_REQUIRE(h >= 0);
  XT_EQ(write(h, "hello\n", 6), 6);
  XT_EQ(lseek(h, 0, SEEK_CUR), 6);
  XT_EQ(close(h), 0);
  struct stat st;
  XT_EQ(stat("n", &st), 0);
  XT_CHECK(S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
  XT_EQ(st.st_size, 6);
  XT_EQ(access("n", R_OK | W_OK), 0);
  XT_EQ(chmod("n", S_IRUSR), 0);
  XT_EQ(access("n", W_OK), -1);
  XT_EQ(chmod("n", S_IRUSR | S_IWUSR), 0);
  XT_EQ(unlink("n"), 0);
  XT_EQ(mkdir("n", 0700), 0);
  XT_EQ(stat("n", &st), 0);
  XT_CHECK(S_ISDIR(st.st_mode));
  XT_EQ(rmdir("n"), 0);
  char buf[300], *p = getcwd(0, 0);
  XT_STREQ(getcwd(buf, sizeof buf), p);
  free(p);
  XT_EQ(isatty(-1), 0);
  wipe("d");
  wipe("f");
  wipe("ro");
}

/* 1 when the host holds the file read-only, 0 when writable, -1 when it
   is not there. */
static int readonly_of(const char *name) {
  HostFileStatus st;
  if (HostQueryPathInfo(name, HOST_INFO_STANDARD, &st, sizeof st) != 0) return -1;
  return (st.attributes & HOST_ATTR_READONLY) ? 1 : 0;
}

/* fchmod takes any mode as stat gives it: only the owner-write bit counts.
   Each mode is tried on a writable and on a read-only file, on a handle
   open for reading; the times stay as they were. */
XT_TEST(fchmod_sets_the_read_only_attribute) {
  static const struct {
    int mode, result, err, readonly; /* readonly -1: unchanged */
  } cases[] = {
      {S_IREAD, 0, 0, 1},
      {S_IWRITE, 0, 0, 0},
      {S_IREAD | S_IWRITE, 0, 0, 0},
      {0644, 0, 0, 0},
      {0444, 0, 0, 1},
      {0600, 0, 0, 0},
      {0, 0, 0, 1},
      {S_IFREG | S_IREAD | S_IWRITE, 0, 0, 0}, /* st_mode of a writable file */
      {S_IFREG | S_IREAD, 0, 0, 1},            /* of a read-only one */
      {S_IFREG | 0x1C0, 0, 0, 0},
      {07777, 0, 0, 0},
      {S_IWGRP | S_IWOTH, 0, 0, 1}, /* others' write bits are not the owner's */
      {0x10000 | S_IWRITE, -1, EINVAL, -1},
      {-1, -1, EINVAL, -1},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    for (int start = 0; start < 2; ++start) {
      fixture();
      XT_EQ(set_readonly("f", start), 0);
      long long before = write_time("f");
      int h = _open("f", O_RDONLY);
      XT_REQUIRE(h >= 0);
      errno = 0;
      int r = fchmod(h, cases[i].mode);
      int err = errno;
      _close(h);
      int want = cases[i].readonly < 0 ? start : cases[i].readonly;
      int ok = r == cases[i].result && err == cases[i].err && readonly_of("f") == want &&
               write_time("f") == before;
      if (!ok) {
        xt_put("  mode ");
        xt_put_i(cases[i].mode);
        xt_put(start ? " on a read-only file\n" : " on a writable file\n");
      }
      XT_CHECK(ok);
    }
  }
  /* What the attribute means afterwards, and a mode carried over from
     another file's status. */
  fixture();
  struct stat st;
  XT_EQ(stat("ro", &st), 0);
  int h = _open("f", O_RDWR | O_BINARY);
  XT_REQUIRE(h >= 0);
  XT_EQ(fchmod(h, st.st_mode), 0);
  XT_EQ(_write(h, "more", 4), 4); /* the open handle keeps its access */
  XT_EQ(_close(h), 0);
  XT_EQ(stat("f", &st), 0);
  XT_EQ(st.st_mode, S_IFREG | S_IREAD);
  XT_EQ(access("f", W_OK), -1);
  XT_EQ(_open("f", O_WRONLY), -1);
  XT_EQ(unlink("f"), -1);
  wipe("d");
  wipe("f");
  wipe("ro");
}

XT_TEST(fchmod_refuses_bad_handles) {
  static const struct {
    const char *open; /* what the handle is: a name, or null for none */
    int closed, err;
  } cases[] = {
      {0, 0, EBADF},           /* handle 9999, never open */
      {"f", 1, EBADF},         /* a handle closed again */
      {"/dev/null", 0, EINVAL}, /* a device has no attribute */
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    fixture();
    int h = cases[i].open ? _open(cases[i].open, O_RDWR) : 9999;
    XT_REQUIRE(h >= 0);
    if (cases[i].closed) _close(h);
    errno = 0;
    XT_EQ(fchmod(h, S_IREAD), -1);
    XT_EQ(errno, cases[i].err);
    if (cases[i].open && !cases[i].closed) _close(h);
    XT_EQ(readonly_of("f"), 0);
  }
  errno = 0;
  XT_EQ(fchmod(-1, S_IREAD), -1);
  XT_EQ(errno, EBADF);
  wipe("d");
  wipe("f");
  wipe("ro");
}

/* Standard input is a pipe (run by io/run_cases.sh pipe). */
XT_TEST(fchmod_pipe) {
  errno = 0;
  XT_EQ(fchmod(0, S_IREAD), -1);
  XT_EQ(errno, EINVAL);
}

/* Files have no owner here: user and group 0, or -1 to leave them, is
   the one request that succeeds. */
XT_TEST(chown_and_fchown) {
  static const struct {
    int owner, group, result, err;
  } ids[] = {
      {0, 0, 0, 0},       {-1, -1, 0, 0},         {0, -1, 0, 0},          {-1, 0, 0, 0},
      {1000, 0, -1, EPERM}, {0, 100, -1, EPERM}, {1, -1, -1, EPERM},    {-1, 1000, -1, EPERM},
  };
  for (unsigned i = 0; i < sizeof ids / sizeof ids[0]; ++i) {
    for (int form = 0; form < 2; ++form) {
      fixture();
      struct stat a, b;
      XT_EQ(stat("ro", &a), 0);
      int h = _open("ro", O_RDONLY);
      XT_REQUIRE(h >= 0);
      errno = 0;
      int r = form ? fchown(h, (uid_t)ids[i].owner, (gid_t)ids[i].group)
                   : chown("ro", (uid_t)ids[i].owner, (gid_t)ids[i].group);
      int err = errno;
      _close(h);
      XT_EQ(stat("ro", &b), 0);
      int ok = r == ids[i].result && err == ids[i].err && a.st_mode == b.st_mode &&
               a.st_mtime == b.st_mtime && b.st_uid == 0 && b.st_gid == 0;
      if (!ok) {
        xt_put(form ? "  fchown " : "  chown ");
        xt_put_i(ids[i].owner);
        xt_put(" ");
        xt_put_i(ids[i].group);
        xt_put("\n");
      }
      XT_CHECK(ok);
    }
  }
  static const char *const missing[] = {"missing", "", "nodir\\f", "D:\\f"};
  for (unsigned i = 0; i < 4; ++i) {
    errno = 0;
    XT_EQ(chown(missing[i], 0, 0), -1);
    XT_EQ(errno, ENOENT);
  }
  errno = 0;
  XT_EQ(chown(NULL, 0, 0), -1);
  XT_EQ(errno, ENOENT);
  XT_EQ(chown("d", 0, 0), 0); /* a directory has its owner too */
  int h = _open("f", O_RDONLY);
  _close(h);
  errno = 0;
  XT_EQ(fchown(h, 0, 0), -1);
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(fchown(9999, (uid_t)-1, (gid_t)-1), -1);
  XT_EQ(errno, EBADF);
  wipe("d");
  wipe("f");
  wipe("ro");
}

XT_MAIN
