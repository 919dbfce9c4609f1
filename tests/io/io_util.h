/* io_util.h - fixtures of the file tests: files with exact bytes, made and
   read back through the host services alone. */
#ifndef IO_UTIL_H
#define IO_UTIL_H

#include <xrun_host.h>

/* Creates (or replaces) a file holding n bytes; 0 on success. */
static __attribute__((unused)) int put_file(const char *name, const void *bytes, unsigned long n) {
  unsigned long h, action, done = 0;
  if (HostOpen(name, &h, &action, 0, 0, 0x12, 0x42, 0) != 0) return -1;
  int rc = HostWrite(h, bytes, n, &done) != 0 || done != n;
  HostClose(h);
  return rc;
}

/* Reads up to cap bytes of a file; the length, or -1. */
static __attribute__((unused)) long get_file(const char *name, void *buf, unsigned long cap) {
  unsigned long h, action, got = 0, total = 0;
  if (HostOpen(name, &h, &action, 0, 0, 0x01, 0x40, 0) != 0) return -1;
  while (total < cap && HostRead(h, (char *)buf + total, cap - total, &got) == 0 && got)
    total += got;
  HostClose(h);
  return (long)total;
}

/* The size of a file, or -1. */
static __attribute__((unused)) long file_size(const char *name) {
  HostFileStatus st;
  return HostQueryPathInfo(name, HOST_INFO_STANDARD, &st, sizeof st) == 0 ? (long)st.size : -1;
}

static __attribute__((unused)) void rm(const char *name) { HostForceDelete(name); }

static __attribute__((unused)) int bytes_eq(const void *a, const void *b, unsigned long n) {
  const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
  while (n--)
    if (*x++ != *y++) return 0;
  return 1;
}

#endif
