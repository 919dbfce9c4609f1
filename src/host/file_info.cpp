// file_info.cpp - standard file information of a handle (HostQueryFileInfo,
// HostSetFileInfo), and the conversions between Linux status and the
// host's records: the standard one with its packed dates and times, and the
// exact one with seconds.
//
// Times are universal time. Linux keeps no creation time, so that pair is
// reported as 0 (none). Times before 1980 or after 2107, which the packed
// form cannot hold, are clamped to its first and last second; the packed
// seconds are even. The exact record carries the seconds as they are.
#include "host/calendar.h"
#include "host/files.h"

namespace xrun::host::files {

using namespace linux;

namespace {

constexpr int64_t kFirst = days_from_civil(1980, 1, 1) * 86400;
// The year has seven bits, so 1980 + 127 is the last one.
constexpr int64_t kLast = days_from_civil(2107, 12, 31) * 86400 + 86399;

// Clamping comes first: it keeps the year offset within 0 to 127, and keeps the time positive so
// that plain / and % split it correctly. Seconds are stored halved, so an odd second is rounded
// down: 12:34:57 packs as 12, 34 and 28.
void pack_time(int64_t t, uint16_t *date, uint16_t *time) {
  if (t < kFirst) t = kFirst;
  if (t > kLast) t = kLast;
  int64_t days = t / 86400;
  unsigned secs = (unsigned)(t % 86400);
  int64_t y;
  unsigned m, d;
  civil_from_days(days, &y, &m, &d);
  *date = (uint16_t)(((y - 1980) << 9) | (m << 5) | d);
  *time = (uint16_t)(((secs / 3600) << 11) | ((secs / 60 % 60) << 5) | (secs % 60 / 2));
}

// Month and day can hold values that no calendar has, such as 0 or month 15, so they are pulled
// into range. A day past the end of its month runs on into the next: 30 February 2023 gives 2
// March.
int64_t unpack_time(uint16_t date, uint16_t time) {
  int64_t y = 1980 + (date >> 9);
  unsigned m = (date >> 5) & 15, d = date & 31;
  if (m < 1) m = 1;
  if (m > 12) m = 12;
  if (d < 1) d = 1;
  return days_from_civil(y, m, d) * 86400 + (time >> 11) * 3600 + ((time >> 5) & 63) * 60 +
         (time & 31) * 2;
}

// In the nanoseconds field this value tells utimensat to leave that timestamp as it is.
constexpr int64_t kUtimeOmit = (1l << 30) - 2;

// Linux's 32-bit seconds of stat64 as the signed calendar seconds they hold.
int64_t seconds(uint32_t t) { return (int32_t)t; }

}  // namespace

namespace {

void sizes_and_attributes(const stat64 &st, unsigned long *size, unsigned long *alloc,
                          unsigned long *attributes) {
  *size = st.st_size > 0xFFFFFFFFll ? 0xFFFFFFFFul : (unsigned long)st.st_size;
  uint64_t a = st.st_blocks * 512;
  *alloc = a > 0xFFFFFFFFull ? 0xFFFFFFFFul : (unsigned long)a;
  unsigned long at = 0;
  if ((st.st_mode & S_IFMT) == S_IFDIR) at |= HOST_ATTR_DIRECTORY;
  // (Only a status read without following links can be a link's.)
  if ((st.st_mode & S_IFMT) == S_IFLNK) at |= HOST_ATTR_LINK;
  if (!(st.st_mode & S_IWUSR)) at |= HOST_ATTR_READONLY;
  *attributes = at;
}

}  // namespace

void status_from_stat(const stat64 &st, HostFileStatus *out) {
  out->create_date = out->create_time = 0;
  pack_time(st.st_atime_, &out->access_date, &out->access_time);
  pack_time(st.st_mtime_, &out->write_date, &out->write_time);
  sizes_and_attributes(st, &out->size, &out->alloc, &out->attributes);
}

void status_from_stat(const stat64 &st, HostFileStatusExact *out) {
  out->create = HOST_TIME_NONE;
  out->access = seconds(st.st_atime_);
  out->write = seconds(st.st_mtime_);
  sizes_and_attributes(st, &out->size, &out->alloc, &out->attributes);
}

HOSTRC status_apply(long fd, const char *path, const HostFileStatus &fs) {
  int64_t access = HOST_TIME_NONE, write = HOST_TIME_NONE;
  if (fs.access_date || fs.access_time) access = unpack_time(fs.access_date, fs.access_time);
  if (fs.write_date || fs.write_time) write = unpack_time(fs.write_date, fs.write_time);
  return status_apply(fd, path, access, write, fs.attributes);
}

unsigned long info_size(unsigned long level) {
  return level == HOST_INFO_EXACT ? sizeof(HostFileStatusExact) : sizeof(HostFileStatus);
}

void status_store(const stat64 &st, unsigned long level, void *buf) {
  if (level == HOST_INFO_EXACT)
    status_from_stat(st, (HostFileStatusExact *)buf);
  else
    status_from_stat(st, (HostFileStatus *)buf);
}

HOSTRC status_apply(long fd, const char *path, unsigned long level, const void *buf) {
  if (level != HOST_INFO_EXACT) return status_apply(fd, path, *(const HostFileStatus *)buf);
  const HostFileStatusExact &fs = *(const HostFileStatusExact *)buf;
  return status_apply(fd, path, fs.access, fs.write, fs.attributes);
}

HOSTRC status_apply(long fd, const char *path, int64_t access, int64_t write,
                    unsigned long attributes) {
  stat64 st;
  long r = fd >= 0 ? sys(SYS_fstat64, fd, &st) : sys(SYS_stat64, path, &st);
  if (sys_failed(r)) return rc_from(r);
  timespec64 ts[2] = {{0, kUtimeOmit}, {0, kUtimeOmit}};
  if (access != HOST_TIME_NONE) ts[0] = {access, 0};
  if (write != HOST_TIME_NONE) ts[1] = {write, 0};
  if (ts[0].tv_nsec != kUtimeOmit || ts[1].tv_nsec != kUtimeOmit) {
    r = fd >= 0 ? sys(SYS_utimensat_time64, fd, 0, ts, 0)
                : sys(SYS_utimensat_time64, AT_FDCWD, path, ts, 0);
    if (sys_failed(r)) return rc_from(r);
  }
  uint32_t mode = st.st_mode & 07777;
  uint32_t want = (attributes & HOST_ATTR_READONLY) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                  : (mode & S_IWUSR)                ? mode
                                                    : mode | S_IWUSR;
  if (want != mode) {
    r = fd >= 0 ? sys(SYS_fchmod, fd, want) : sys(SYS_chmod, path, want);
    if (sys_failed(r)) return rc_from(r);
  }
  return HOST_OK;
}

}  // namespace xrun::host::files

using namespace xrun::host;
using namespace xrun::host::files;

extern "C" HOSTRC HostQueryFileInfo(unsigned long handle, unsigned long level, void *buf,
                                    unsigned long size) {
  if (level != HOST_INFO_STANDARD && level != HOST_INFO_EXACT) return HOST_INVALID_LEVEL;
  if (!buf || size < info_size(level)) return HOST_BUFFER_OVERFLOW;
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  linux::stat64 st;
  long r = sys(SYS_fstat64, handle, &st);
  if (sys_failed(r)) return rc_from(r);
  status_store(st, level, buf);
  return HOST_OK;
}

extern "C" HOSTRC HostSetFileInfo(unsigned long handle, unsigned long level, const void *buf,
                                  unsigned long size) {
  if (level != HOST_INFO_STANDARD && level != HOST_INFO_EXACT) return HOST_INVALID_LEVEL;
  if (!buf || size < info_size(level)) return HOST_INSUFFICIENT_BUFFER;
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  return status_apply((long)handle, nullptr, level, buf);
}
