/* test_fs_dirs.c - reading directories (opendir, readdir, rewinddir,
   closedir), mkstemp, mkdtemp, realpath and getpagesize. The fixtures
   are made through the host services (fs_util.h). */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "fs_util.h"
#include "xtest.h"

/* Reads every entry of dir; the names, sorted, joined by '|'. */
static int cmp_names(const void *a, const void *b) {
  return strcmp(*(const char *const *)a, *(const char *const *)b);
}

static int list(DIR *d, char *out, size_t cap, int *dirs) {
  static char names[600][32];
  const char *sorted[600];
  int n = 0;
  struct dirent *e;
  *dirs = 0;
  errno = 0;
  while ((e = readdir(d)) != NULL) {
    if (n < 600) {
      strlcpy(names[n], e->d_name, sizeof names[n]);
      sorted[n] = names[n];
      ++n;
    }
    XT_EQ(strlen(e->d_name), e->d_namlen);
    if (e->d_type == DT_DIR) ++*dirs;
  }
  XT_EQ(errno, 0); /* the end is not an error */
  qsort(sorted, (size_t)n, sizeof sorted[0], cmp_names);
  out[0] = 0;
  for (int i = 0; i < n && i < 8; ++i) {
    if (i) strncat(out, "|", cap - strlen(out) - 1);
    strncat(out, sorted[i], cap - strlen(out) - 1);
  }
  return n;
}

XT_TEST(readdir_lists_everything) {
  wipe("tree\\sub");
  wipe("tree\\a");
  wipe("tree\\b.txt");
  HostDeleteDir("tree");
  XT_EQ(HostCreateDir("tree", 0), 0);
  XT_EQ(HostCreateDir("tree\\sub", 0), 0);
  put_text("tree\\a", "1");
  put_text("tree\\b.txt", "22");
  DIR *d = opendir("tree");
  XT_CHECK(d != NULL);
  char got[200];
  int dirs;
  XT_EQ(list(d, got, sizeof got, &dirs), 5);
  XT_STREQ(got, ".|..|a|b.txt|sub");
  XT_EQ(dirs, 3);
  /* At the end it stays at the end; rewinddir starts again. */
  XT_CHECK(readdir(d) == NULL);
  rewinddir(d);
  XT_EQ(list(d, got, sizeof got, &dirs), 5);
  XT_STREQ(got, ".|..|a|b.txt|sub");
  XT_EQ(closedir(d), 0);
  /* The library's names work too. */
  d = opendir(".\\tree\\");
  XT_CHECK(d != NULL);
  XT_EQ(list(d, got, sizeof got, &dirs), 5);
  closedir(d);
}

XT_TEST(readdir_many_entries) {
  /* More entries than one buffer of records holds: the reading goes on
     where it stopped, every entry once. */
  HostCreateDir("many", 0);
  char name[40];
  for (int i = 0; i < 500; ++i) {
    strcpy(name, "many\\entry_with_a_longer_name_");
    char num[8];
    _itoa(i, num, 10);
    strcat(name, num);
    put_text(name, "");
  }
  DIR *d = opendir("many");
  XT_CHECK(d != NULL);
  static char seen[500];
  memset(seen, 0, sizeof seen);
  int total = 0;
  struct dirent *e;
  while ((e = readdir(d)) != NULL) {
    ++total;
    if (strncmp(e->d_name, "entry_with_a_longer_name_", 25) == 0) {
      int k = atoi(e->d_name + 25);
      XT_CHECK(k >= 0 && k < 500);
      if (k >= 0 && k < 500) ++seen[k];
      XT_EQ(e->d_type, DT_REG);
      XT_CHECK(e->d_ino != 0);
    }
  }
  XT_EQ(total, 502);
  for (int i = 0; i < 500; ++i) XT_EQ(seen[i], 1);
  closedir(d);
}

XT_TEST(opendir_errors) {
  put_text("plainfile", "x");
  static const struct {
    const char *name;
    int err;
  } cases[] = {
      {"no_such_dir", ENOENT},
      {"no_such_dir\\below", ENOENT},
      {"", ENOENT},
      {"plainfile", ENOTDIR},
      {"plainfile\\x", ENOENT},
      {"Q:\\", ENOENT},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    errno = 0;
    XT_CHECK(opendir(cases[i].name) == NULL);
    XT_EQ(errno, cases[i].err);
  }
  /* A DIR that is not open: EBADF. */
  errno = 0;
  XT_CHECK(readdir(NULL) == NULL);
  XT_EQ(errno, EBADF);
  errno = 0;
  XT_EQ(closedir(NULL), -1);
  XT_EQ(errno, EBADF);
  static unsigned long fake[64];
  errno = 0;
  XT_CHECK(readdir((DIR *)fake) == NULL);
  XT_EQ(errno, EBADF);
}

XT_TEST(mkstemp_makes_new_files) {
  char names[8][32];
  for (int i = 0; i < 8; ++i) {
    strcpy(names[i], "tmp.XXXXXX");
    int h = mkstemp(names[i]);
    XT_CHECK(h >= 0);
    XT_EQ(strncmp(names[i], "tmp.", 4), 0);
    XT_EQ(strlen(names[i]), 10u);
    XT_CHECK(strchr(names[i] + 4, 'X') == NULL || strcmp(names[i] + 4, "XXXXXX") != 0);
    for (int k = 0; k < i; ++k) XT_CHECK(strcmp(names[i], names[k]) != 0);
    /* Binary mode, read and write: line feeds stay as they are. */
    XT_EQ(write(h, "a\nb", 3), 3);
    XT_EQ(lseek(h, 0, SEEK_SET), 0);
    char buf[8] = {0};
    XT_EQ(read(h, buf, sizeof buf), 3);
    XT_EQ(memcmp(buf, "a\nb", 3), 0);
    XT_EQ(close(h), 0);
    char text[8];
    XT_STREQ(get_text(names[i], text, sizeof text), "a\nb");
    XT_EQ(unlink(names[i]), 0);
  }
  /* Templates without six final X's are refused, unchanged. */
  static const char *const bad[] = {"tmpXXXXX", "tmp.XXXXXXa", "", "XXXXX", "tmp.XXXxXX"};
  for (unsigned i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    char t[32];
    strcpy(t, bad[i]);
    errno = 0;
    XT_EQ(mkstemp(t), -1);
    XT_EQ(errno, EINVAL);
    XT_STREQ(t, bad[i]);
  }
  char t[32] = "no_such_dir\\f.XXXXXX";
  errno = 0;
  XT_EQ(mkstemp(t), -1);
  XT_EQ(errno, ENOENT);
}

XT_TEST(mkdtemp_makes_new_directories) {
  char a[32] = "dir.XXXXXX", b[32] = "dir.XXXXXX";
  XT_CHECK(mkdtemp(a) == a);
  XT_CHECK(mkdtemp(b) == b);
  XT_CHECK(strcmp(a, b) != 0);
  XT_EQ(kind_of(a), 2);
  char inside[48];
  strcpy(inside, a);
  strcat(inside, "\\f");
  XT_EQ(put_text(inside, "x"), 0);
  wipe(inside);
  XT_EQ(rmdir(a), 0);
  XT_EQ(rmdir(b), 0);
  char t[32] = "dir.XXXX";
  errno = 0;
  XT_CHECK(mkdtemp(t) == NULL);
  XT_EQ(errno, EINVAL);
  char u[40] = "no_such_dir\\d.XXXXXX";
  errno = 0;
  XT_CHECK(mkdtemp(u) == NULL);
  XT_EQ(errno, ENOENT);
  XT_STREQ(u, "no_such_dir\\d.XXXXXX"); /* given back as it was */
}

/* Left for run_modes.sh to look at (it sets XRUN_KEEP_MODES): a file and
   a directory; removed again in the ordinary run. */
XT_TEST(modes) {
  char f[32] = "mode_file.XXXXXX", d[32] = "mode_dir.XXXXXX";
  int h = mkstemp(f);
  XT_CHECK(h >= 0);
  close(h);
  XT_CHECK(mkdtemp(d) != NULL);
  if (!getenv("XRUN_KEEP_MODES")) {
    XT_EQ(remove(f), 0);
    XT_EQ(rmdir(d), 0);
  }
}

XT_TEST(realpath_names) {
  put_text("real_file", "x");
  HostCreateDir("real_dir", 0);
  char cwd[260], want[300], got[260];
  XT_CHECK(getcwd(cwd, sizeof cwd) != NULL);
  static const struct {
    const char *path, *tail;
  } cases[] = {
      {"real_file", "\\real_file"},
      {"./real_dir/../real_file", "\\real_file"},
      {"real_dir", "\\real_dir"},
      {"real_dir\\", "\\real_dir"},
      {".", ""},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    strcpy(want, cwd);
    strcat(want, cases[i].tail);
    XT_CHECK(realpath(cases[i].path, got) == got);
    XT_STREQ(got, want);
    char *m = realpath(cases[i].path, NULL);
    XT_STREQ(m, want);
    free(m);
  }
  static const struct {
    const char *path;
    int err;
  } errors[] = {
      {"missing", ENOENT}, {"real_dir\\missing", ENOENT}, {"missing\\x", ENOENT}, {"", ENOENT},
  };
  for (unsigned i = 0; i < sizeof errors / sizeof errors[0]; ++i) {
    errno = 0;
    XT_CHECK(realpath(errors[i].path, got) == NULL);
    XT_EQ(errno, errors[i].err);
    errno = 0;
    XT_CHECK(realpath(errors[i].path, NULL) == NULL);
    XT_EQ(errno, errors[i].err);
  }
  char longname[400];
  memset(longname, 'a', sizeof longname - 1);
  longname[sizeof longname - 1] = 0;
  errno = 0;
  XT_CHECK(realpath(longname, got) == NULL);
  XT_EQ(errno, ENAMETOOLONG);
}

XT_TEST(page_size) {
  int p = getpagesize();
  XT_CHECK(p >= 4096);
  XT_EQ(p & (p - 1), 0);
  XT_EQ(getpagesize(), p);
}

XT_MAIN
