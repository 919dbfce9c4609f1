/* test_posix_process.c - the POSIX process names: popen and pclose, pipe
   and _pipe, getppid, the user and group ids, and sysconf. Runs with the
   shipped CMD.EXE along PATH (COMSPEC unset), in a work directory of its
   own; the shell that starts it passes the Linux ids, the parent's
   identifier, the processor count and the handle limit in XT_* variables.
   The program is also its own child: "--ppid-is N" and "--write-to H". */
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "xtest.h"

static const char *g_self;

/* Everything a stream gives until its end (at most room - 1 bytes). */
static size_t read_all(FILE *f, char *buf, size_t room) {
  size_t n = 0, got;
  while (n + 1 < room && (got = fread(buf + n, 1, room - 1 - n, f)) > 0) n += got;
  buf[n] = 0;
  return n;
}

/* The bytes of a file (binary); -1 when it cannot be opened. */
static long file_bytes(const char *name, char *buf, size_t room) {
  FILE *f = fopen(name, "rb");
  if (!f) return -1;
  size_t n = read_all(f, buf, room);
  fclose(f);
  return (long)n;
}

static char big[400000];

/* popen "r": the stream reads the command's standard output, as text
   (carriage return and line feed in, line feed out) unless "rb". */
XT_TEST(popen_reads_the_commands_output) {
  static const struct {
    const char *command, *mode, *want;
  } rows[] = {
      {"echo hi", "r", "hi\n"},
      {"echo one; echo two", "r", "one\ntwo\n"},
      {"printf 'a\\r\\nb\\n'", "r", "a\nb\n"},
      {"printf 'a\\r\\nb\\n'", "rb", "a\r\nb\n"},
      {"printf 'a\\r\\nb\\n'", "rt", "a\nb\n"},
      {"echo hi", "re", "hi\n"},
      {"true", "r", ""},
      {"echo to-stderr >&2", "r", ""},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    FILE *f = popen(rows[i].command, rows[i].mode);
    XT_REQUIRE(f != NULL);
    char buf[100];
    read_all(f, buf, sizeof buf);
    if (strcmp(buf, rows[i].want) != 0) printf("row %u: read [%s]\n", i, buf);
    XT_STREQ(buf, rows[i].want);
    XT_CHECK(feof(f));
    XT_EQ(pclose(f), 0);
  }
  /* More than a pipe holds: the command waits for the reader. */
  FILE *f = popen("head -c 300000 /dev/zero | tr '\\000' y", "rb");
  XT_REQUIRE(f != NULL);
  size_t n = read_all(f, big, sizeof big);
  XT_EQ((long)n, 300000L);
  XT_CHECK(big[0] == 'y' && big[299999] == 'y' && strspn(big, "y") == 300000);
  XT_EQ(pclose(f), 0);
}

/* popen "w": the stream writes the command's standard input; a text
   stream writes each line feed as carriage return and line feed. */
XT_TEST(popen_writes_the_commands_input) {
  static const struct {
    const char *mode, *want;
  } rows[] = {
      {"w", "one\r\ntwo\r\n"}, {"wt", "one\r\ntwo\r\n"}, {"wb", "one\ntwo\n"}, {"wbe", "one\ntwo\n"},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    remove("written.txt");
    FILE *f = popen("cat > written.txt", rows[i].mode);
    XT_REQUIRE(f != NULL);
    XT_CHECK(fputs("one\ntwo\n", f) >= 0);
    XT_EQ(pclose(f), 0); /* waits: the file is complete now */
    char buf[100];
    XT_EQ(file_bytes("written.txt", buf, sizeof buf), (long)strlen(rows[i].want));
    XT_STREQ(buf, rows[i].want);
  }
  /* More than a pipe holds, through a command that counts it. */
  FILE *f = popen("wc -c > counted.txt", "wb");
  XT_REQUIRE(f != NULL);
  memset(big, 'z', 300000);
  XT_EQ((long)fwrite(big, 1, 300000, f), 300000L);
  XT_EQ(pclose(f), 0);
  char buf[100];
  XT_CHECK(file_bytes("counted.txt", buf, sizeof buf) > 0);
  XT_EQ(atol(buf), 300000L);
}

/* pclose returns the command's status as system reports it: the exit
   code, 99 when the command processor ended abnormally. */
XT_TEST(pclose_reports_the_status_as_system_does) {
  static const struct {
    const char *command, *mode;
    int status;
  } rows[] = {
      {"exit 3", "r", 3},           {"exit 0", "r", 0},      {"exit 255", "r", 255},
      {"read x; exit 7", "w", 7},   {"kill -9 $$", "r", 99}, {"echo x; exit 4", "r", 4},
      {"kill -9 $$", "w", 99},      {"exit 3", "w", 3},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    FILE *f = popen(rows[i].command, rows[i].mode);
    XT_REQUIRE(f != NULL);
    char buf[20];
    if (rows[i].mode[0] == 'w') {
      if (strncmp(rows[i].command, "read", 4) == 0) fputs("a line\n", f);
    } else {
      read_all(f, buf, sizeof buf); /* what it writes is read: no broken pipe */
    }
    int got = pclose(f);
    if (got != rows[i].status) printf("row %u (%s): pclose %d\n", i, rows[i].command, got);
    XT_EQ(got, rows[i].status);
  }
}

/* Run with SIGPIPE ignored: a command that ends without reading what is
   still written to it makes the write fail with EPIPE, and pclose still
   reports its status. (Otherwise the write ends the program, as Linux
   ends a writer whose reader has gone.) */
XT_TEST(broken_pipe_with_sigpipe_ignored) {
  FILE *f = popen("exit 6", "wb");
  XT_REQUIRE(f != NULL);
  memset(big, 'q', 300000);
  errno = 0;
  size_t n = fwrite(big, 1, 300000, f);
  XT_CHECK(n < 300000 || fflush(f) == EOF);
  XT_EQ(errno, EPIPE);
  XT_CHECK(ferror(f));
  XT_EQ(pclose(f), 6);
}

/* No child holds the parent's end of another pipe: two commands that
   read to the end of their input each end when their own stream closes
   (a leaked end would keep the first waiting for the second). */
XT_TEST(children_do_not_inherit_the_parents_end) {
  FILE *a = popen("cat > first.txt", "wb");
  FILE *b = popen("cat > second.txt", "wb");
  XT_REQUIRE(a && b);
  fputs("A\n", a);
  fputs("B\n", b);
  XT_EQ(pclose(a), 0);
  char buf[20];
  XT_EQ(file_bytes("first.txt", buf, sizeof buf), 2L);
  XT_STREQ(buf, "A\n");
  XT_EQ(pclose(b), 0);
  XT_EQ(file_bytes("second.txt", buf, sizeof buf), 2L);
  XT_STREQ(buf, "B\n");
  /* A pipe of the program's own that is inherited reaches no popen child
     as its standard handle: the child's input is the pipe popen made. */
  int fds[2];
  XT_REQUIRE(pipe(fds) == 0);
  FILE *d = popen("cat > third.txt", "w");
  XT_REQUIRE(d != NULL);
  fputs("C\n", d);
  XT_EQ(pclose(d), 0);
  XT_EQ(file_bytes("third.txt", buf, sizeof buf), 3L);
  close(fds[0]);
  close(fds[1]);
}

XT_TEST(popen_and_pclose_refuse) {
  static const char *const modes[] = {"", "x", "rw", "r+", "w+", "a", "rbb", "rbt", "wtb", "ree", "rx"};
  unsigned i;
  for (i = 0; i < sizeof modes / sizeof modes[0]; ++i) {
    errno = 0;
    XT_CHECK(popen("echo x", modes[i]) == NULL);
    XT_EQ(errno, EINVAL);
  }
  errno = 0;
  XT_CHECK(popen("echo x", NULL) == NULL);
  XT_EQ(errno, EINVAL);
  errno = 0;
  XT_CHECK(popen(NULL, "r") == NULL);
  XT_EQ(errno, EINVAL);

  /* Streams popen did not open stay open and usable. */
  errno = 0;
  XT_EQ(pclose(NULL), -1);
  XT_EQ(errno, EINVAL);
  FILE *f = fopen("plain.txt", "w");
  XT_REQUIRE(f != NULL);
  errno = 0;
  XT_EQ(pclose(f), -1);
  XT_EQ(errno, EINVAL);
  XT_CHECK(fputs("still open\n", f) >= 0);
  XT_EQ(fclose(f), 0);
  errno = 0;
  XT_EQ(pclose(stdout), -1);
  XT_EQ(errno, EINVAL);

  /* No command processor: ENOCMDPROC, as system reports it. */
  char *path = getenv("PATH");
  char keep[4096];
  XT_REQUIRE(path && strlen(path) < sizeof keep - 8);
  sprintf(keep, "PATH=%s", path);
  _putenv("PATH=/nonexistent");
  errno = 0;
  XT_CHECK(popen("echo x", "r") == NULL);
  XT_EQ(errno, ENOCMDPROC);
  _putenv("PATH");
  errno = 0;
  XT_CHECK(popen("echo x", "r") == NULL);
  XT_EQ(errno, ENOCMDPROC);
  _putenv(strdup(keep));
  f = popen("echo back", "r");
  XT_REQUIRE(f != NULL);
  char buf[20];
  read_all(f, buf, sizeof buf);
  XT_STREQ(buf, "back\n");
  XT_EQ(pclose(f), 0);
}

/* pipe: binary handles that child programs inherit; what one end writes
   the other reads, and the reader sees the end once the writer closes. */
XT_TEST(pipe_is_binary_and_inherited) {
  int fds[2] = {-1, -1};
  XT_EQ(pipe(fds), 0);
  XT_CHECK(fds[0] >= 0 && fds[1] >= 0 && fds[0] != fds[1]);
  XT_EQ(fcntl(fds[0], F_GETFD), 0);
  XT_EQ(fcntl(fds[1], F_GETFD), 0);
  XT_EQ((long)write(fds[1], "a\nb\x1a" "c", 5), 5L);
  char buf[16];
  XT_EQ((long)read(fds[0], buf, sizeof buf), 5L);
  XT_CHECK(memcmp(buf, "a\nb\x1a" "c", 5) == 0);
  /* A child writes into the inherited end. */
  char h[12];
  sprintf(h, "%d", fds[1]);
  XT_EQ(_spawnl(P_WAIT, g_self, g_self, "--write-to", h, NULL), 0);
  XT_EQ((long)read(fds[0], buf, sizeof buf), 10L);
  XT_CHECK(memcmp(buf, "from child", 10) == 0);
  XT_EQ(close(fds[1]), 0);
  XT_EQ((long)read(fds[0], buf, sizeof buf), 0L);
  XT_EQ(close(fds[0]), 0);
  errno = 0;
  XT_EQ(pipe(NULL), -1);
  XT_EQ(errno, EFAULT);
}

/* _pipe: text unless O_BINARY, and O_NOINHERIT keeps both ends from
   child programs. */
XT_TEST(underscore_pipe_modes) {
  static const struct {
    int mode;
    const char *raw;  /* what "a\nb\n" written becomes */
    int cloexec;
  } rows[] = {
      {O_BINARY, "a\nb\n", 0},
      {O_TEXT, "a\r\nb\r\n", 0},
      {0, "a\r\nb\r\n", 0},
      {O_BINARY | O_NOINHERIT, "a\nb\n", FD_CLOEXEC},
      {O_NOINHERIT, "a\r\nb\r\n", FD_CLOEXEC},
  };
  unsigned i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    int fds[2];
    XT_REQUIRE(_pipe(fds, 4096, rows[i].mode) == 0);
    XT_EQ(fcntl(fds[0], F_GETFD), rows[i].cloexec);
    XT_EQ(fcntl(fds[1], F_GETFD), rows[i].cloexec);
    XT_EQ((long)write(fds[1], "a\nb\n", 4), 4L);
    _setmode(fds[0], O_BINARY);
    char buf[16] = {0};
    XT_EQ((long)read(fds[0], buf, sizeof buf - 1), (long)strlen(rows[i].raw));
    XT_STREQ(buf, rows[i].raw);
    if (rows[i].cloexec) {
      char h[12];
      sprintf(h, "%d", fds[1]);
      XT_EQ(_spawnl(P_WAIT, g_self, g_self, "--write-to", h, NULL), 2); /* not there */
    }
    close(fds[0]);
    close(fds[1]);
  }
  static const int bad[] = {O_TEXT | O_BINARY, 1, O_APPEND, O_CREAT};
  for (i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    int fds[2] = {-7, -7};
    errno = 0;
    XT_EQ(_pipe(fds, 0, bad[i]), -1);
    XT_EQ(errno, EINVAL);
    XT_EQ(fds[0], -7);
  }
  errno = 0;
  XT_EQ(_pipe(NULL, 0, O_BINARY), -1);
  XT_EQ(errno, EFAULT);
}

static long env_number(const char *name) {
  const char *v = getenv(name);
  return v && *v ? atol(v) : -1;
}

/* The ids are Linux's (an id beyond 16 bits reads as 65534). */
XT_TEST(ids_are_the_processs) {
  static const char *const vars[] = {"XT_UID", "XT_EUID", "XT_GID", "XT_EGID"};
  long got[4] = {getuid(), geteuid(), getgid(), getegid()};
  unsigned i;
  for (i = 0; i < 4; ++i) {
    long want = env_number(vars[i]);
    XT_REQUIRE(want >= 0);
    if (want > 65534) want = 65534;
    XT_EQ(got[i], want);
  }
  long ppid = env_number("XT_PPID");
  XT_REQUIRE(ppid > 0);
  XT_EQ((long)getppid(), ppid);
  XT_CHECK(getppid() != getpid());
  /* A child's parent is this process. */
  char pid[12];
  sprintf(pid, "%d", getpid());
  XT_EQ(_spawnl(P_WAIT, g_self, g_self, "--ppid-is", pid, NULL), 0);
}

XT_TEST(sysconf_values) {
  XT_EQ(sysconf(_SC_PAGESIZE), 4096L);
  XT_EQ(sysconf(_SC_PAGE_SIZE), 4096L);
  XT_EQ(sysconf(_SC_CLK_TCK), (long)CLOCKS_PER_SEC);
  long nproc = env_number("XT_NPROC");
  XT_REQUIRE(nproc > 0);
  XT_EQ(sysconf(_SC_NPROCESSORS_ONLN), nproc);
  XT_EQ(sysconf(_SC_NPROCESSORS_CONF), nproc);
  long nofile = env_number("XT_NOFILE");
  XT_REQUIRE(nofile > 0);
  XT_EQ(sysconf(_SC_OPEN_MAX), nofile > 65536 ? 65536L : nofile);
  static const int bad[] = {-1, 0, 1, 3, 5, 29, 31, 85, 9999, -2147483647 - 1};
  unsigned i;
  for (i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    errno = 0;
    XT_EQ(sysconf(bad[i]), -1L);
    XT_EQ(errno, EINVAL);
  }
}

int main(int argc, char **argv) {
  g_self = argv[0];
  if (argc == 3 && strcmp(argv[1], "--ppid-is") == 0) return getppid() == atoi(argv[2]) ? 0 : 1;
  if (argc == 3 && strcmp(argv[1], "--write-to") == 0)
    return write(atoi(argv[2]), "from child", 10) == 10 ? 0 : 2;
  return xt_run(argc, argv);
}
