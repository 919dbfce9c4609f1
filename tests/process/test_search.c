/* test_search.c - finding files: the host's HostFindFirst and
   HostSearchPath, and _searchenv on top of them. Runs in the "cur"
   directory of the tree search_fixture.sh makes under FIXTURE_DIR. */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <xrun_host.h>

#include "xtest.h"

/* The host form ("C:\...") of a path under the fixture directory. */
static const char *host_name(const char *tail) {
  static char buf[600];
  const char *root = FIXTURE_DIR;
  size_t n = 0;
  buf[n++] = 'C';
  buf[n++] = ':';
  for (; *root; ++root) buf[n++] = *root == '/' ? '\\' : *root;
  buf[n++] = '\\';
  for (; *tail; ++tail) buf[n++] = *tail == '/' ? '\\' : *tail;
  buf[n] = 0;
  return buf;
}

static unsigned long find(const char *name, unsigned long attributes, void *buf,
                          unsigned long size, unsigned long *count) {
  unsigned long handle = HOST_HDIR_SYSTEM;
  return HostFindFirst(name, &handle, attributes, buf, size, count, HOST_INFO_STANDARD);
}

static unsigned long records[256];

XT_TEST(find_first_matches_wildcards) {
  unsigned long count = 5, seen = 0;
  HostFindRecord *r = (HostFindRecord *)records;
  XT_EQ(find("../b/b_*.txt", 0, records, sizeof records, &count), 0);
  XT_EQ(count, 2);
  for (;;) {
    if (xt_streq(r->name, "b_only.txt")) {
      seen |= 1;
      XT_EQ(r->size, 2);
    } else if (xt_streq(r->name, "b_two.txt")) {
      seen |= 2;
      XT_EQ(r->size, 3);
    } else {
      XT_CHECK(!"unexpected entry");
    }
    XT_EQ(r->name_length, strlen(r->name));
    XT_EQ(r->attributes, 0);
    XT_CHECK(r->write_date != 0);
    if (!r->next) break;
    r = (HostFindRecord *)((char *)r + r->next);
  }
  XT_EQ(seen, 3);

  count = 10;
  XT_EQ(find("..\\b\\*.*", 0, records, sizeof records, &count), 0);
  XT_EQ(count, 3); /* "*.*" is every file, with or without a dot */
  count = 1;
  XT_EQ(find("../b/*", 0, records, sizeof records, &count), 0);
  XT_EQ(count, 1);
  count = 1;
  XT_EQ(find("../b/?_only.tx?", 0, records, sizeof records, &count), 0);
  XT_STREQ(((HostFindRecord *)records)->name, "b_only.txt");
}

XT_TEST(find_first_failures) {
  static const struct {
    const char *name;
    unsigned long attributes, rc;
  } cases[] = {
      {"../b/none*", 0, HOST_NO_MORE_FILES},
      {"../b/none.txt", 0, HOST_NO_MORE_FILES},
      {"../empty/*", 0, HOST_NO_MORE_FILES},
      {"../missing/x*", 0, HOST_PATH_NOT_FOUND},
      {"../missing/x", 0, HOST_PATH_NOT_FOUND},
      {"../b/b_only.txt/x", 0, HOST_PATH_NOT_FOUND},
      {"D:\\x", 0, HOST_PATH_NOT_FOUND},
      {"../d/dirname.txt", 0, HOST_NO_MORE_FILES}, /* a directory */
      {"../d/dir*", 0, HOST_NO_MORE_FILES},
  };
  unsigned i;
  unsigned long count;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    count = 4;
    XT_EQ(find(cases[i].name, cases[i].attributes, records, sizeof records, &count),
          cases[i].rc);
  }
}

XT_TEST(find_first_takes_directories_when_asked) {
  unsigned long count = 4;
  HostFindRecord *r = (HostFindRecord *)records;
  XT_EQ(find("../d/dirname.txt", HOST_ATTR_DIRECTORY, records, sizeof records, &count), 0);
  XT_EQ(count, 1);
  XT_STREQ(r->name, "dirname.txt");
  XT_EQ(r->attributes & HOST_ATTR_DIRECTORY, HOST_ATTR_DIRECTORY);
}

XT_TEST(find_first_arguments) {
  unsigned long count = 1, handle = 7;
  XT_EQ(find("../b/b_only.txt", 0, records, 20, &count), HOST_BUFFER_OVERFLOW);
  count = 1;
  XT_EQ(HostFindFirst("../b/b_only.txt", &handle, 0, records, sizeof records, &count, 1),
        HOST_INVALID_HANDLE);
  handle = HOST_HDIR_SYSTEM;
  XT_EQ(HostFindFirst("../b/b_only.txt", &handle, 0, records, sizeof records, &count, 2),
        HOST_INVALID_LEVEL);
  count = 0;
  XT_EQ(find("../b/b_only.txt", 0, records, sizeof records, &count), HOST_INVALID_PARAMETER);
}

XT_TEST(search_path_order_and_list) {
  char out[300];
  XT_EQ(HostSearchPath(HOST_SEARCH_CUR_DIRECTORY, "../a", "here.txt", out, sizeof out), 0);
  XT_STREQ(out, host_name("cur/here.txt"));
  XT_EQ(HostSearchPath(0, "../a", "here.txt", out, sizeof out), 0);
  XT_STREQ(out, host_name("a/here.txt"));
  /* Empty and missing elements are passed over; a directory is no file. */
  XT_EQ(HostSearchPath(5, ";../missing;;../d/;..\\b\\", "b_only.txt", out, sizeof out), 0);
  XT_STREQ(out, host_name("b/b_only.txt"));
  XT_EQ(HostSearchPath(1, "../d;../empty", "dirname.txt", out, sizeof out),
        HOST_FILE_NOT_FOUND);
  XT_EQ(HostSearchPath(1, 0, "nowhere.txt", out, sizeof out), HOST_FILE_NOT_FOUND);
  /* A name with a directory part is not searched for. */
  XT_EQ(HostSearchPath(1, "../a", "../b/b_two.txt", out, sizeof out), 0);
  XT_STREQ(out, host_name("b/b_two.txt"));
  XT_EQ(HostSearchPath(1, "../b", "./b_two.txt", out, sizeof out), HOST_FILE_NOT_FOUND);
}

XT_TEST(search_path_failures) {
  char out[300];
  XT_EQ(HostSearchPath(1, "", "here.txt", out, 8), HOST_BUFFER_OVERFLOW);
  XT_EQ(HostSearchPath(2, "", "here.txt", out, sizeof out), HOST_INVALID_PARAMETER);
  XT_EQ(HostSearchPath(1, "", "", out, sizeof out), HOST_INVALID_NAME);
}

static char g_var[600];
static void set_list(const char *value) {
  strcpy(g_var, "XRT_SEARCH=");
  strcat(g_var, value);
  XT_EQ(_putenv(g_var), 0);
}

XT_TEST(searchenv_current_directory_first) {
  char out[300];
  set_list("../a");
  _searchenv("here.txt", "XRT_SEARCH", out);
  XT_STREQ(out, host_name("cur/here.txt"));
}

XT_TEST(searchenv_not_found_keeps_errno) {
  char out[300];
  static const char *lists[] = {"", "../missing;../empty", ";;", "../d"};
  unsigned i;
  strcpy(out, "junk");
  errno = 0;
  _searchenv("a_only.txt", "XRT_UNSET_VARIABLE", out);
  XT_STREQ(out, "");
  XT_EQ(errno, 0);
  for (i = 0; i < sizeof lists / sizeof lists[0]; ++i) {
    set_list(lists[i]);
    strcpy(out, "junk");
    _searchenv(i == 3 ? "dirname.txt" : "a_only.txt", "XRT_SEARCH", out);
    XT_STREQ(out, "");
    XT_EQ(errno, 0);
  }
}

XT_TEST(searchenv_builds_the_path_from_the_element) {
  static const struct {
    const char *list, *file, *want;
  } cases[] = {
      {"../missing;;../b;../a", "a_only.txt", "../a\\a_only.txt"},
      {"../a/", "a_only.txt", "../a/a_only.txt"},
      {"..\\a\\", "a_only.txt", "..\\a\\a_only.txt"},
      {";../b", "b_*.txt", "../b\\b_*.txt"},
      /* A drive alone: the name goes right behind the colon. The current
         directory search has no wildcards, so only the list finds it. */
      {"../empty;C:", "here*.txt", "C:here*.txt"},
  };
  char out[300];
  unsigned i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    set_list(cases[i].list);
    _searchenv(cases[i].file, "XRT_SEARCH", out);
    XT_STREQ(out, cases[i].want);
  }
}

XT_TEST(searchenv_never_writes_past_a_path_buffer) {
  char list[400], out[400];
  size_t i;
  for (i = 0; i < 255; ++i) list[i] = 'x';
  strcpy(list + 255, ";../a");
  set_list(list);
  memset(out, 'Z', sizeof out);
  _searchenv("a_only.txt", "XRT_SEARCH", out);
  XT_STREQ(out, "../a\\a_only.txt"); /* the long element was passed over */
  for (i = 260; i < sizeof out; ++i)
    if (out[i] != 'Z') break;
  XT_EQ(i, sizeof out);
}

XT_TEST(searchenv_host_failure) {
  char name[300], out[300];
  memset(name, 'n', 299);
  name[299] = 0;
  set_list("../a");
  errno = 0;
  strcpy(out, "junk");
  _searchenv(name, "XRT_SEARCH", out);
  XT_STREQ(out, "");
  XT_EQ(errno, EHOSTERR);
  XT_EQ(_doserrno, HOST_FILENAME_EXCED_RANGE);
}

XT_MAIN
