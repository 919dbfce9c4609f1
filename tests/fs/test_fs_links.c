/* test_fs_links.c - lstat: the status of a name without following a
   symbolic link. Runs in the surroundings "links" of io/run_cases.sh: a
   new directory where link_a and link_b are links to target_a and
   target_b, which do not exist until a case makes them. */
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/utime.h>

#include "fs_util.h"
#include "xtest.h"

static int same_status(const struct stat *a, const struct stat *b) {
  return a->st_mode == b->st_mode && a->st_size == b->st_size && a->st_dev == b->st_dev &&
         a->st_rdev == b->st_rdev && a->st_nlink == b->st_nlink && a->st_uid == b->st_uid &&
         a->st_gid == b->st_gid && a->st_mtime == b->st_mtime && a->st_atime == b->st_atime &&
         a->st_ctime == b->st_ctime && a->st_ino == b->st_ino;
}

/* A link to a missing name is found by lstat alone. */
XT_TEST(link_to_nothing) {
  struct stat st;
  errno = 0;
  XT_EQ(stat("link_a", &st), -1);
  XT_EQ(errno, ENOENT);
  memset(&st, 0xAB, sizeof st);
  errno = 0;
  XT_EQ(lstat("link_a", &st), 0);
  XT_EQ(errno, 0);
  XT_CHECK(S_ISLNK(st.st_mode));
  XT_CHECK(!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
  XT_EQ(st.st_mode, S_IFLNK | S_IREAD | S_IWRITE | S_IEXEC);
  XT_EQ(st.st_size, 8); /* the link holds the 8 characters "target_a" */
  XT_EQ(st.st_nlink, 1);
  XT_EQ(st.st_dev, 2);
  XT_EQ(st.st_uid, 0);
}

/* Everything that is not a link: lstat gives exactly what stat gives.
   Links: lstat the link, stat the target (whose times are set far from
   the link's own). */
XT_TEST(links_and_other_names) {
  XT_EQ(put_text("target_a", "hello"), 0);
  XT_EQ(HostCreateDir("target_b", 0), 0);
  XT_EQ(put_text("prog.exe", "x"), 0);
  XT_EQ(put_text("ro", "r"), 0);
  XT_EQ(set_readonly("ro", 1), 0);
  struct utimbuf old = {100000000, 200000000};
  XT_EQ(utime("target_a", &old), 0);
  static const struct {
    const char *name;
    int lstat_result, stat_result;
    unsigned lmode, mode;
    long lsize, size;
  } cases[] = {
      {"target_a", 0, 0, S_IFREG | 0x180, S_IFREG | 0x180, 5, 5},
      {"C:target_a", 0, 0, S_IFREG | 0x180, S_IFREG | 0x180, 5, 5},
      {"ro", 0, 0, S_IFREG | 0x100, S_IFREG | 0x100, 1, 1},
      {"prog.exe", 0, 0, S_IFREG | 0x1C0, S_IFREG | 0x1C0, 1, 1},
      {"target_b", 0, 0, S_IFDIR | 0x1C0, S_IFDIR | 0x1C0, -1, -1},
      {".\\target_b", 0, 0, S_IFDIR | 0x1C0, S_IFDIR | 0x1C0, -1, -1},
      {"link_a", 0, 0, S_IFLNK | 0x1C0, S_IFREG | 0x180, 8, 5},
      {"link_b", 0, 0, S_IFLNK | 0x1C0, S_IFDIR | 0x1C0, 8, -1},
      {"C:.\\link_b", 0, 0, S_IFLNK | 0x1C0, S_IFDIR | 0x1C0, 8, -1},
      {"missing", -1, -1, 0, 0, 0, 0},
      {"nodir\\link_a", -1, -1, 0, 0, 0, 0},
      {"", -1, -1, 0, 0, 0, 0},
      {"D:link_a", -1, -1, 0, 0, 0, 0},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    struct stat l, s;
    memset(&l, 0, sizeof l);
    memset(&s, 0, sizeof s);
    errno = 0;
    int lr = lstat(cases[i].name, &l), lerr = errno;
    errno = 0;
    int sr = stat(cases[i].name, &s), serr = errno;
    int ok = lr == cases[i].lstat_result && sr == cases[i].stat_result;
    if (lr == 0) {
      ok = ok && l.st_mode == cases[i].lmode &&
           (cases[i].lsize < 0 || l.st_size == cases[i].lsize);
      ok = ok && s.st_mode == cases[i].mode && (cases[i].size < 0 || s.st_size == cases[i].size);
      if (S_ISLNK(l.st_mode))
        ok = ok && l.st_mtime != old.modtime && l.st_dev == s.st_dev &&
             (cases[i].size < 0 || s.st_mtime == old.modtime);
      else
        ok = ok && same_status(&l, &s);
    } else {
      ok = ok && lerr == ENOENT && serr == ENOENT;
    }
    if (!ok) {
      xt_put("  case ");
      xt_put(cases[i].name);
      xt_put("\n");
    }
    XT_CHECK(ok);
  }
  /* A null record is refused, not written through. */
  errno = 0;
  XT_EQ(lstat("link_a", 0), -1);
  XT_EQ(errno, ENOENT);
  set_readonly("ro", 0);
}

XT_MAIN
