/* test_handles.c - the handle layer: opening with every flag and mode
   combination, text-mode translation, positions, sizes, copies, modes and
   the file-creation mask.

   Cases run by tests/CMakeLists.txt alone: "emfile" (under a small handle
   limit), "ctlz_device" (a pipe on standard input). */
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <xrun_host.h>

#include "io_util.h"
#include "xtest.h"

static const int RW = S_IREAD | S_IWRITE;

/* ---- opening ---------------------------------------------------------- */

XT_TEST(open_flag_combinations) {
  static const struct {
    int oflag, share, perm;
    int exists; /* 0 missing, 1 a file "abc" */
    int err;    /* 0: opens */
    long size;  /* the file's size afterwards, -1 missing */
  } cases[] = {
      /* argument checks come first, whatever the file */
      {O_RDONLY | O_CREAT, SH_DENYNO, RW, 0, EINVAL, -1},
      {O_RDONLY | O_TRUNC, SH_DENYNO, RW, 1, EINVAL, 3},
      {0, SH_DENYNO, 0, 1, EINVAL, 3},
      {O_RDONLY | O_WRONLY, SH_DENYNO, 0, 1, EINVAL, 3},
      {O_RDWR | O_WRONLY, SH_DENYNO, 0, 1, EINVAL, 3},
      {O_WRONLY | O_CREAT, SH_DENYNO, 0, 0, EINVAL, -1},
      {O_WRONLY | O_CREAT, SH_DENYNO, S_IEXEC, 0, EINVAL, -1},
      {O_RDONLY | O_TEXT | O_BINARY, SH_DENYNO, 0, 1, EINVAL, 3},
      {O_RDONLY, 0, 0, 1, EINVAL, 3},
      {O_RDONLY, 0x50, 0, 1, EINVAL, 3},
      {O_RDONLY, 0x11, 0, 1, EINVAL, 3},
      /* the open actions */
      {O_RDONLY, SH_DENYNO, 0, 0, ENOENT, -1},
      {O_RDONLY, SH_DENYNO, 0, 1, 0, 3},
      {O_WRONLY | O_TRUNC, SH_DENYNO, 0, 0, ENOENT, -1},
      {O_WRONLY | O_TRUNC, SH_DENYNO, 0, 1, 0, 0},
      {O_WRONLY | O_TRUNC | O_EXCL, SH_DENYNO, 0, 1, 0, 0},
      {O_RDWR | O_EXCL, SH_DENYNO, 0, 0, ENOENT, -1},
      {O_RDWR | O_EXCL, SH_DENYNO, 0, 1, 0, 3},
      {O_RDWR | O_CREAT, SH_DENYNO, RW, 0, 0, 0},
      {O_RDWR | O_CREAT, SH_DENYNO, RW, 1, 0, 3},
      {O_RDWR | O_CREAT | O_TRUNC, SH_DENYNO, S_IWRITE, 1, 0, 0},
      {O_RDWR | O_CREAT | O_TRUNC, SH_DENYRW, S_IREAD, 0, 0, 0},
      {O_RDWR | O_CREAT | O_EXCL, SH_DENYWR, RW, 0, 0, 0},
      {O_RDWR | O_CREAT | O_EXCL, SH_DENYWR, RW, 1, EEXIST, 3},
      {O_RDWR | O_CREAT | O_EXCL | O_TRUNC, SH_DENYRD, RW, 1, EEXIST, 3},
      {O_WRONLY | O_APPEND | O_BINARY, SH_DENYRD, 0, 1, 0, 3},
      {O_WRONLY | O_APPEND | O_NOINHERIT, SH_DENYNO, 0, 1, 0, 3},
  };
  const char *name = "hl_flags.tmp";
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    rm(name);
    if (cases[i].exists) XT_REQUIRE(put_file(name, "abc", 3) == 0);
    errno = 0;
    int h = _sopen(name, cases[i].oflag, cases[i].share, cases[i].perm);
    int ok = cases[i].err ? h == -1 && errno == cases[i].err : h >= 0;
    if (!ok) {
      xt_put("  case ");
      xt_put_i(i);
      xt_put(": handle ");
      xt_put_i(h);
      xt_put(" errno ");
      xt_put_i(errno);
      xt_put("\n");
    }
    XT_CHECK(ok);
    if (h >= 0) XT_EQ(_close(h), 0);
    XT_EQ(file_size(name), cases[i].size);
  }
  rm(name);
}

XT_TEST(open_path_errors) {
  char big[300];
  int h;
  errno = 0;
  XT_EQ(_open(0, O_RDONLY), -1);
  XT_EQ(errno, ENOENT);
  errno = 0;
  XT_EQ(_open("", O_RDONLY), -1);
  XT_EQ(errno, ENOENT);
  errno = 0;
  XT_EQ(_open("hl_no_dir/x", O_RDWR | O_CREAT, RW), -1);
  XT_EQ(errno, ENOENT);
  errno = 0;
  XT_EQ(_open("D:\\x", O_RDONLY), -1);
  XT_EQ(errno, ENOENT);
  errno = 0;
  XT_EQ(_open("/tmp", O_RDONLY), -1); /* a directory */
  XT_EQ(errno, EACCES);
  /* Names over the host's limit reach the caller as the host's code. */
  memset(big, 'x', sizeof big);
  big[sizeof big - 1] = 0;
  errno = 0;
  _doserrno = 0;
  XT_EQ(_open(big, O_RDWR | O_CREAT, RW), -1);
  XT_EQ(errno, EHOSTERR);
  XT_EQ(_doserrno, HOST_FILENAME_EXCED_RANGE);
  /* A second open that would write a file opened with deny-write. */
  h = _open("hl_busy", O_RDWR | O_CREAT | O_TRUNC, RW);
  XT_REQUIRE(h >= 0);
  errno = 0;
  XT_EQ(_open("hl_busy", O_WRONLY), -1);
  XT_EQ(errno, EACCES);
  int r = _sopen("hl_busy", O_RDONLY, SH_DENYNO);
  XT_CHECK(r >= 0);
  _close(r);
  _close(h);
  rm("hl_busy");
}

XT_TEST(umask_and_read_only_files) {
  errno = 0;
  XT_EQ(_umask(0), -1);
  XT_EQ(errno, EINVAL);
  XT_EQ(_umask(0x40), -1);
  XT_EQ(_umask(0x181), -1);
  XT_EQ(_umask(S_IWRITE), 0);
  rm("hl_ro");
  int h = _open("hl_ro", O_WRONLY | O_CREAT, RW);
  XT_REQUIRE(h >= 0);
  XT_EQ(_write(h, "x", 1), 1); /* the open that made it may write */
  _close(h);
  errno = 0;
  XT_EQ(_open("hl_ro", O_WRONLY), -1);
  XT_EQ(errno, EACCES);
  XT_EQ(_umask(S_IREAD), S_IWRITE);
  XT_EQ(_umask(S_IREAD | S_IWRITE), S_IREAD);
  XT_EQ(_umask(S_IREAD), S_IREAD | S_IWRITE);
  rm("hl_ro2");
  h = _open("hl_ro2", O_WRONLY | O_CREAT, RW); /* the mask S_IREAD leaves it writable */
  XT_REQUIRE(h >= 0);
  _close(h);
  h = _open("hl_ro2", O_WRONLY);
  XT_CHECK(h >= 0);
  _close(h);
  /* _creat: read and write, replace, deny writing to others. */
  h = _creat("hl_ro2", S_IREAD); /* it exists: emptied, attribute unchanged */
  XT_REQUIRE(h >= 0);
  unsigned long state = 0;
  XT_EQ(HostQueryHandleState((unsigned long)h, &state), 0);
  XT_EQ(state & 0x77, 0x22);
  _close(h);
  rm("hl_ro");
  rm("hl_ro2");
}

XT_TEST(noinherit_and_sharing_reach_the_host) {
  unsigned long state = 0;
  int h = _sopen("hl_state", O_RDWR | O_CREAT | O_NOINHERIT, SH_DENYRD, RW);
  XT_REQUIRE(h >= 0);
  XT_EQ(HostQueryHandleState((unsigned long)h, &state), 0);
  XT_EQ(state, 0x30 | 0x80 | 2);
  _close(h);
  /* Write-only text append is opened for reading too. */
  h = _open("hl_state", O_WRONLY | O_APPEND);
  XT_REQUIRE(h >= 0);
  XT_EQ(HostQueryHandleState((unsigned long)h, &state), 0);
  XT_EQ(state & 7, 2);
  _close(h);
  h = _open("hl_state", O_WRONLY | O_APPEND | O_BINARY);
  XT_EQ(HostQueryHandleState((unsigned long)h, &state), 0);
  XT_EQ(state & 7, 1);
  _close(h);
  rm("hl_state");
}

/* ---- text mode -------------------------------------------------------- */

XT_TEST(text_write_bytes_on_disk) {
  static char big[5000], want[10000];
  char got[12000];
  int h = _open("hl_text", O_WRONLY | O_CREAT | O_TRUNC, RW);
  XT_REQUIRE(h >= 0);
  XT_EQ(_write(h, "a\nb\n\nc", 6), 6);
  _close(h);
  XT_EQ(get_file("hl_text", got, sizeof got), 9);
  XT_CHECK(bytes_eq(got, "a\r\nb\r\n\r\nc", 9));

  /* 4,096 line feeds: 8,192 bytes, and the caller's count back. */
  memset(big, '\n', 4096);
  h = _open("hl_text", O_WRONLY | O_TRUNC);
  XT_EQ(_write(h, big, 4096), 4096);
  _close(h);
  XT_EQ(file_size("hl_text"), 8192);

  /* A pair split by the end of the 4096-byte work buffer stays a pair. */
  unsigned long n = 0, i;
  for (i = 0; i < 4095; ++i) big[i] = 'x', want[n++] = 'x';
  big[4095] = '\n', want[n++] = '\r', want[n++] = '\n';
  for (i = 4096; i < 5000; ++i) big[i] = (i % 7 == 0) ? '\n' : 'y';
  for (i = 4096; i < 5000; ++i) {
    if (big[i] == '\n') want[n++] = '\r';
    want[n++] = big[i];
  }
  h = _open("hl_text", O_WRONLY | O_TRUNC);
  XT_EQ(_write(h, big, 5000), 5000);
  XT_EQ(_write(h, big, 0), 0);
  _close(h);
  XT_EQ(get_file("hl_text", got, sizeof got), (long)n);
  XT_CHECK(bytes_eq(got, want, n));

  /* Binary: as it is. */
  h = _open("hl_text", O_WRONLY | O_TRUNC | O_BINARY);
  XT_EQ(_write(h, "a\nb", 3), 3);
  _close(h);
  XT_EQ(get_file("hl_text", got, sizeof got), 3);
  XT_CHECK(bytes_eq(got, "a\nb", 3));

  /* Append: every write goes to the end. */
  h = _open("hl_text", O_RDWR | O_APPEND | O_BINARY);
  XT_EQ(_lseek(h, 0, SEEK_SET), 0);
  XT_EQ(_write(h, "Z", 1), 1);
  XT_EQ(_tell(h), 4);
  _close(h);
  XT_EQ(get_file("hl_text", got, sizeof got), 4);
  XT_CHECK(bytes_eq(got, "a\nbZ", 4));
  rm("hl_text");
}

/* Reads a whole file through _read with the given count per call. */
static long read_all(const char *name, int oflag, unsigned count, char *out, unsigned long cap) {
  int h = _open(name, oflag);
  long total = 0, r;
  if (h < 0) return -1;
  while ((unsigned long)total + count <= cap && (r = _read(h, out + total, count)) > 0) total += r;
  _close(h);
  return total;
}

XT_TEST(text_read_cases) {
  static const struct {
    const char *data;
    unsigned long n;
    unsigned count;
    const char *want;
    long wn;
  } cases[] = {
      {"a\r\nb\rc", 6, 64, "a\nbc", 4},       /* every carriage return goes */
      {"a\r\nb\rc", 6, 1, "a\nbc", 4},        /* also byte by byte */
      {"a\r\nb\rc", 6, 2, "a\nbc", 4},
      {"ab\x1a", 3, 3, "ab", 2},              /* a read of the exact length looks ahead */
      {"ab\x1a", 3, 64, "ab", 2},
      {"ab\x1a", 3, 1, "ab", 2},
      {"a\x1a" "b", 3, 64, "a\x1a" "b", 3},   /* in the middle it is data */
      {"a\x1a" "b", 3, 2, "a\x1a" "b", 3},
      {"\r\r\rX", 4, 2, "X", 1},              /* only carriage returns: read on */
      {"\r\r\r", 3, 2, "", 0},
      {"x\r", 2, 2, "x", 1},
      {"", 0, 8, "", 0},
  };
  char out[64];
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    XT_REQUIRE(put_file("hl_read", cases[i].data, cases[i].n) == 0);
    long got = read_all("hl_read", O_RDONLY, cases[i].count, out, sizeof out);
    int ok = got == cases[i].wn && bytes_eq(out, cases[i].want, (unsigned long)got);
    if (!ok) {
      xt_put("  case ");
      xt_put_i(i);
      xt_put(": got ");
      xt_put_i(got);
      xt_put("\n");
    }
    XT_CHECK(ok);
    XT_EQ(read_all("hl_read", O_RDONLY | O_BINARY, 64, out, sizeof out), (long)cases[i].n);
  }
  rm("hl_read");
}

XT_TEST(final_ctlz_at_open) {
  char out[16];
  /* Update and append opens cut it off the file; read-only ones leave it. */
  XT_REQUIRE(put_file("hl_z", "abc\x1a", 4) == 0);
  int h = _open("hl_z", O_RDONLY);
  XT_EQ(_read(h, out, sizeof out), 3);
  XT_EQ(_read(h, out, sizeof out), 0);
  _close(h);
  XT_EQ(file_size("hl_z"), 4);
  h = _open("hl_z", O_RDWR);
  XT_EQ(file_size("hl_z"), 3);
  XT_EQ(_tell(h), 0);
  _close(h);
  XT_REQUIRE(put_file("hl_z", "abc\x1a", 4) == 0);
  h = _open("hl_z", O_WRONLY | O_APPEND);
  XT_EQ(_write(h, "\n", 1), 1);
  _close(h);
  XT_EQ(get_file("hl_z", out, sizeof out), 5);
  XT_CHECK(bytes_eq(out, "abc\r\n", 5));
  /* Binary opens never cut. */
  XT_REQUIRE(put_file("hl_z", "abc\x1a", 4) == 0);
  h = _open("hl_z", O_RDWR | O_BINARY);
  _close(h);
  XT_EQ(file_size("hl_z"), 4);
  rm("hl_z");
}

/* ---- positions and sizes ---------------------------------------------- */

XT_TEST(seek_tell_eof_length) {
  XT_REQUIRE(put_file("hl_pos", "0123456789", 10) == 0);
  int h = _open("hl_pos", O_RDONLY | O_BINARY);
  XT_REQUIRE(h >= 0);
  XT_EQ(_lseek(h, 4, SEEK_SET), 4);
  XT_EQ(_lseek(h, 2, SEEK_CUR), 6);
  XT_EQ(_lseek(h, -1, SEEK_END), 9);
  XT_EQ(__eof(h), 0);
  XT_EQ(_tell(h), 9); /* __eof put it back */
  XT_EQ(_lseek(h, 0, SEEK_END), 10);
  XT_EQ(__eof(h), 1);
  errno = 0;
  XT_EQ(_lseek(h, -11, SEEK_END), -1);
  XT_EQ(errno, EINVAL);
  errno = 0;
  XT_EQ(_lseek(h, 0, 3), -1);
  XT_EQ(errno, EINVAL);
  XT_EQ(_filelength(h), 10);
  XT_EQ(_tell(h), 10);
  _close(h);
  errno = 0;
  XT_EQ(_lseek(h, 0, SEEK_SET), -1);
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(_tell(h), -1);
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(__eof(h), -1);
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(_filelength(h), -1);
  XT_EQ(errno, EBADF);
  rm("hl_pos");
}

XT_TEST(chsize_grows_and_shrinks) {
  char out[32];
  XT_REQUIRE(put_file("hl_size", "abcdef", 6) == 0);
  int h = _open("hl_size", O_RDWR | O_BINARY);
  XT_REQUIRE(h >= 0);
  XT_EQ(_lseek(h, 1, SEEK_SET), 1);
  XT_EQ(_chsize(h, 20), 0);
  XT_EQ(_tell(h), 1);
  XT_EQ(_filelength(h), 20);
  XT_EQ(_chsize(h, 3), 0);
  XT_EQ(_filelength(h), 3);
  XT_EQ(_lseek(h, 10, SEEK_SET), 10);
  XT_EQ(_chsize(h, 2), 0);
  XT_EQ(_tell(h), 10); /* past the end now, and left there */
  XT_EQ(_chsize(h, 5000), 0);
  _close(h);
  XT_EQ(file_size("hl_size"), 5000);
  XT_EQ(get_file("hl_size", out, 8), 8);
  XT_CHECK(bytes_eq(out, "ab\0\0\0\0\0\0", 8));
  /* Text and append handles grow by exactly the difference, with zeros. */
  h = _open("hl_size", O_RDWR | O_APPEND);
  XT_EQ(_chsize(h, 5010), 0);
  _close(h);
  XT_EQ(file_size("hl_size"), 5010);
  h = _open("hl_size", O_RDONLY);
  errno = 0;
  XT_EQ(_chsize(h, 1), -1);
  XT_EQ(errno, EBADF);
  _close(h);
  errno = 0;
  XT_EQ(_chsize(h, 1), -1);
  XT_EQ(errno, EBADF);
  rm("hl_size");
}

/* ---- handles ---------------------------------------------------------- */

XT_TEST(dup_and_dup2) {
  char out[16];
  int a = _open("hl_dup_a", O_RDWR | O_CREAT | O_TRUNC, RW);         /* text */
  int b = _open("hl_dup_b", O_RDWR | O_CREAT | O_TRUNC | O_BINARY, RW);
  XT_REQUIRE(a >= 0 && b >= 0);
  XT_EQ(_write(b, "keep", 4), 4);
  /* b becomes a copy of a: its old file is closed, a's flags come along. */
  XT_EQ(_dup2(a, b), 0);
  XT_EQ(_write(b, "1\n", 2), 2);
  int c = _dup(a);
  XT_CHECK(c >= 0 && c != a && c != b);
  XT_EQ(_write(c, "2\n", 2), 2);
  XT_EQ(_tell(a), 6); /* one open, one position */
  _close(a);
  _close(b);
  _close(c);
  XT_EQ(get_file("hl_dup_a", out, sizeof out), 6);
  XT_CHECK(bytes_eq(out, "1\r\n2\r\n", 6));
  XT_EQ(get_file("hl_dup_b", out, sizeof out), 4);
  XT_CHECK(bytes_eq(out, "keep", 4));
  errno = 0;
  XT_EQ(_dup2(a, -1), -1);
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(_dup(a), -1); /* closed */
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(_dup2(a, 20), -1);
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(_close(a), -1);
  XT_EQ(errno, EBADF);
  rm("hl_dup_a");
  rm("hl_dup_b");
}

XT_TEST(fcntl_copies_and_flags) {
  char out[16];
  FILE *f;
  int h = _open("hl_fcntl", O_RDWR | O_CREAT | O_TRUNC, RW), d, e, n;
  XT_REQUIRE(h >= 0);
  XT_EQ(fcntl(h, F_GETFL), O_RDWR | O_TEXT);
  XT_EQ(fcntl(h, F_GETFD), 0);
  /* The inheritance flag both ways, as the host sees it. */
  {
    unsigned long state = 0;
    XT_EQ(fcntl(h, F_SETFD, FD_CLOEXEC), 0);
    XT_EQ(fcntl(h, F_GETFD), FD_CLOEXEC);
    XT_EQ(HostQueryHandleState((unsigned long)h, &state), 0);
    XT_EQ(state & 0x80, 0x80);
    XT_EQ(fcntl(h, F_GETFL) & O_NOINHERIT, O_NOINHERIT);
    XT_EQ(fcntl(h, F_SETFD, 0), 0);
    XT_EQ(fcntl(h, F_GETFD), 0);
  }
  /* Copies at or above a number: one open, the text flag along. */
  d = fcntl(h, F_DUPFD, 50);
  e = fcntl(h, F_DUPFD, 50);
  XT_CHECK(d >= 50 && e > d);
  XT_EQ(fcntl(d, F_GETFL), O_RDWR | O_TEXT);
  XT_EQ(_write(d, "x\n", 2), 2);
  XT_EQ(_tell(h), 3);
  _close(d);
  _close(e);
  /* Appending switched on and off. */
  XT_EQ(fcntl(h, F_SETFL, O_APPEND), 0);
  XT_EQ(fcntl(h, F_GETFL), O_RDWR | O_TEXT | O_APPEND);
  XT_EQ(_lseek(h, 0, SEEK_SET), 0);
  XT_EQ(_write(h, "y", 1), 1); /* at the end */
  XT_EQ(fcntl(h, F_SETFL, 0), 0);
  XT_EQ(_lseek(h, 0, SEEK_SET), 0);
  XT_EQ(_write(h, "z", 1), 1); /* over the first byte */
  _close(h);
  XT_EQ(get_file("hl_fcntl", out, sizeof out), 4);
  XT_CHECK(bytes_eq(out, "z\r\ny", 4));
  n = _open("hl_fcntl", O_WRONLY | O_APPEND | O_BINARY);
  XT_REQUIRE(n >= 0);
  XT_EQ(fcntl(n, F_GETFL), O_WRONLY | O_APPEND | O_BINARY);
  _close(n);
  /* A stream's handle shares its sharing marks with the process's other
     opens of the file: a child may not inherit it. */
  f = fopen("hl_fcntl", "r");
  XT_REQUIRE(f != NULL);
  XT_EQ(fcntl(_fileno(f), F_GETFD), FD_CLOEXEC);
  errno = 0;
  XT_EQ(fcntl(_fileno(f), F_SETFD, 0), -1);
  XT_EQ(errno, EINVAL);
  fclose(f);
  /* Errors. */
  static const struct { int handle, command, arg, err; } bad[] = {
      {-1, F_GETFL, 0, EBADF}, {4000, F_GETFD, 0, EBADF}, {0, 99, 0, EINVAL},
      {0, F_DUPFD, -1, EINVAL}, {0, F_DUPFD, 70000, EINVAL},
  };
  for (unsigned i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    errno = 0;
    XT_EQ(fcntl(bad[i].handle, bad[i].command, bad[i].arg), -1);
    XT_EQ(errno, bad[i].err);
  }
  rm("hl_fcntl");
}

/* The flags _fileno gives a stream's handle go when the stream closes:
   the next handle with that number starts binary, as any handle the
   library did not open. */
XT_TEST(stream_handle_flags_end_with_the_stream) {
  unsigned long h, action;
  FILE *f = fopen("hl_sflags", "w");
  int n;
  XT_REQUIRE(f != NULL);
  n = _fileno(f);
  XT_REQUIRE(n >= 0);
  XT_EQ(fclose(f), 0);
  XT_REQUIRE(HostOpen("hl_sflags", &h, &action, 0, 0, 0x01, 0x42, 0) == 0);
  XT_EQ((int)h, n);
  XT_EQ(_setmode((int)h, O_BINARY), O_BINARY);
  HostClose(h);
  rm("hl_sflags");
}

XT_TEST(setmode_and_isatty) {
  unsigned long h, action;
  char out[8];
  /* A handle the library never opened starts binary. */
  XT_REQUIRE(HostOpen("hl_mode", &h, &action, 0, 0, 0x12, 0x42, 0) == 0);
  XT_EQ(_setmode((int)h, O_TEXT), O_BINARY);
  XT_EQ(_write((int)h, "\n", 1), 1);
  XT_EQ(_setmode((int)h, O_BINARY), O_TEXT);
  XT_EQ(_write((int)h, "\n", 1), 1);
  XT_EQ(_setmode((int)h, O_BINARY), O_BINARY);
  errno = 0;
  XT_EQ(_setmode((int)h, 0), -1);
  XT_EQ(errno, EINVAL);
  XT_EQ(_isatty((int)h), 0);
  HostClose(h);
  XT_EQ(get_file("hl_mode", out, sizeof out), 3);
  XT_CHECK(bytes_eq(out, "\r\n\n", 3));
  errno = 0;
  XT_EQ(_setmode((int)h, O_TEXT), -1);
  XT_EQ(errno, EBADF);
  errno = 12345;
  XT_EQ(_isatty((int)h), 0);
  XT_EQ(errno, 12345);
  int n = _open("/dev/null", O_RDWR);
  XT_EQ(_isatty(n), 1);
  _close(n);
  rm("hl_mode");
}

XT_TEST(transfer_errors) {
  char out[4];
  int w = _open("hl_xfer", O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, RW);
  XT_REQUIRE(w >= 0);
  errno = 0;
  XT_EQ(_read(w, out, 4), -1);
  XT_EQ(errno, EBADF);
  _close(w);
  int r = _open("hl_xfer", O_RDONLY | O_BINARY);
  errno = 0;
  XT_EQ(_write(r, "x", 1), -1);
  XT_EQ(errno, EBADF);
  _close(r);
  errno = 0;
  XT_EQ(_read(r, out, 4), -1);
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(_write(r, "\n", 1), -1); /* text write to a closed handle */
  XT_EQ(errno, EBADF);
  rm("hl_xfer");
}

/* ---- cases run alone -------------------------------------------------- */

/* Under a limit of 16 handles (40 at most): opens raise the limit by 64
   as far as it goes, then fail with EMFILE. */
static int emfile(void) {
  int opened = 0, h;
  if (put_file("hl_many", "x", 1) != 0) return 2;
  while ((h = _sopen("hl_many", O_RDONLY, SH_DENYNO)) >= 0) ++opened;
  int err = errno;
  rm("hl_many");
  xt_put_i(opened);
  xt_put(err == EMFILE ? " EMFILE\n" : " other\n");
  return err == EMFILE && opened > 16 && opened < 40 ? 0 : 1;
}

/* Standard input is a pipe holding "ab", Ctrl-Z, "cd": in text mode the
   device's data ends at the Ctrl-Z, and every later read gives 0. */
static int ctlz_device(void) {
  char out[16];
  if (_setmode(0, O_TEXT) != O_BINARY) return 1;
  if (_read(0, out, sizeof out) != 2 || out[0] != 'a' || out[1] != 'b') return 2;
  if (_read(0, out, sizeof out) != 0) return 3;
  if (_read(0, out, sizeof out) != 0) return 4;
  errno = 0;
  if (_lseek(0, 0, SEEK_CUR) != -1 || errno != EHOSTERR || _doserrno != HOST_SEEK_ON_DEVICE)
    return 5;
  return 0;
}

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "emfile") == 0) return emfile();
  if (argc == 2 && strcmp(argv[1], "ctlz_device") == 0) return ctlz_device();
  return xt_run(argc, argv);
}
