// file_handles.cpp - positions, sizes, flushing and copies of handles, the
// handle limit and the open state of a handle.
#include "host/files.h"

using namespace xrun::host;
using namespace xrun::host::files;

namespace {

bool is_open(unsigned long h) { return !sys_failed(sys(SYS_fcntl64, h, F_GETFD)); }

// The most handles the host lets a process have: the handle layer's table
// has 65,536 entries.
constexpr uint64_t kMaxHandles = 65536;

}  // namespace

extern "C" HOSTRC HostSetFilePtr(unsigned long handle, long offset, unsigned long method,
                                 unsigned long *position) {
  if (!position) return HOST_INVALID_PARAMETER;
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  if (method > HOST_SEEK_END) return HOST_INVALID_PARAMETER;
  int64_t off = offset;
  int64_t result = 0;
  long r = sys(SYS_llseek, handle, (uint32_t)((uint64_t)off >> 32), (uint32_t)off, &result,
               method);
  if (sys_failed(r)) {
    if (r == -E_INVAL) return HOST_NEGATIVE_SEEK;  // the method is valid: the target is not
    return rc_from(r);
  }
  if ((uint64_t)result > 0xFFFFFFFFull) return HOST_INVALID_PARAMETER;
  *position = (unsigned long)result;
  return HOST_OK;
}

extern "C" HOSTRC HostSetFileSize(unsigned long handle, unsigned long size) {
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  long r = sys(SYS_ftruncate64, handle, size, 0);
  if (!sys_failed(r)) return HOST_OK;
  if (r == -E_INVAL || r == -E_BADF)
    return is_open(handle) ? HOST_ACCESS_DENIED : HOST_INVALID_HANDLE;
  return rc_from(r);
}

extern "C" HOSTRC HostFlushBuffers(unsigned long handle) {
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  long r = sys(SYS_fsync, handle);
  // Pipes and terminals keep nothing to write out.
  if (sys_failed(r) && r != -E_INVAL && r != -E_ROFS) return rc_from(r);
  return HOST_OK;
}

extern "C" HOSTRC HostDupHandle(unsigned long handle, unsigned long *target) {
  if (!target) return HOST_INVALID_PARAMETER;
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  bool fresh = *target == 0xFFFFFFFFul;
  if (!fresh && bad_handle(*target)) return HOST_INVALID_TARGET_HANDLE;
  // A target that is open is closed by the copy: its open's sharing goes
  // first.
  if (!fresh && *target != handle && is_open(handle) && is_open(*target)) share_release(*target);
  long r = fresh ? sys(SYS_dup, handle) : sys(SYS_dup2, handle, *target);
  if (sys_failed(r)) {
    if (r == -E_BADF) return is_open(handle) ? HOST_INVALID_TARGET_HANDLE : HOST_INVALID_HANDLE;
    return rc_from(r);
  }
  if ((unsigned long)r != handle) {
    share_note_copy(handle, (unsigned long)r);
    share_copy(handle, (unsigned long)r);
  }
  *target = (unsigned long)r;
  return HOST_OK;
}

extern "C" HOSTRC HostDupHandleAbove(unsigned long handle, unsigned long lowest,
                                      unsigned long *target) {
  if (!target) return HOST_INVALID_PARAMETER;
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  if (bad_handle(lowest)) return HOST_INVALID_TARGET_HANDLE;
  long r = sys(SYS_fcntl64, handle, F_DUPFD, lowest);
  if (sys_failed(r)) {
    if (r == -E_BADF) return HOST_INVALID_HANDLE;
    if (r == -E_INVAL) return HOST_INVALID_TARGET_HANDLE;
    return rc_from(r);
  }
  share_note_copy(handle, (unsigned long)r);
  share_copy(handle, (unsigned long)r);
  *target = (unsigned long)r;
  return HOST_OK;
}

extern "C" HOSTRC HostSetRelMaxFH(long delta, unsigned long *max) {
  rlimit64 old{};
  long r = sys(SYS_prlimit64, 0, RLIMIT_NOFILE, 0, &old);
  if (sys_failed(r)) return rc_from(r);
  uint64_t ceiling = old.max < kMaxHandles ? old.max : kMaxHandles;
  int64_t want = (int64_t)(old.cur > kMaxHandles ? kMaxHandles : old.cur) + delta;
  uint64_t cur = want < 0 ? 0 : (uint64_t)want > ceiling ? ceiling : (uint64_t)want;
  if (delta > 0 && cur <= old.cur) {
    if (max) *max = (unsigned long)(old.cur > kMaxHandles ? kMaxHandles : old.cur);
    return HOST_TOO_MANY_OPEN_FILES;
  }
  rlimit64 now{cur, old.max};
  r = sys(SYS_prlimit64, 0, RLIMIT_NOFILE, &now, 0);
  if (sys_failed(r)) return rc_from(r);
  if (max) *max = (unsigned long)cur;
  return HOST_OK;
}

extern "C" HOSTRC HostQueryMaxFH(unsigned long *current, unsigned long *ceiling) {
  rlimit64 now{};
  long r = sys(SYS_prlimit64, 0, RLIMIT_NOFILE, 0, &now);
  if (sys_failed(r)) return rc_from(r);
  if (current) *current = (unsigned long)(now.cur < kMaxHandles ? now.cur : kMaxHandles);
  if (ceiling) *ceiling = (unsigned long)(now.max < kMaxHandles ? now.max : kMaxHandles);
  return HOST_OK;
}

extern "C" HOSTRC HostSetHandleState(unsigned long handle, unsigned long mode) {
  if (mode & ~(unsigned long)HOST_MODE_NOINHERIT) return HOST_INVALID_PARAMETER;
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  long fd_flags = sys(SYS_fcntl64, handle, F_GETFD);
  if (sys_failed(fd_flags)) return HOST_INVALID_HANDLE;
  bool keep = (mode & HOST_MODE_NOINHERIT) != 0;
  if (!keep && (fd_flags & FD_CLOEXEC) && share_is_shared(handle)) return HOST_INVALID_PARAMETER;
  long want = keep ? (fd_flags | (long)FD_CLOEXEC) : (fd_flags & ~(long)FD_CLOEXEC);
  if (want == fd_flags) return HOST_OK;
  return sys_failed(sys(SYS_fcntl64, handle, F_SETFD, want)) ? HOST_INVALID_HANDLE : HOST_OK;
}

extern "C" HOSTRC HostQueryHandleState(unsigned long handle, unsigned long *mode) {
  if (!mode) return HOST_INVALID_PARAMETER;
  if (bad_handle(handle)) return HOST_INVALID_HANDLE;
  long fl = sys(SYS_fcntl64, handle, F_GETFL);
  if (sys_failed(fl)) return HOST_INVALID_HANDLE;
  long fd_flags = sys(SYS_fcntl64, handle, F_GETFD);
  unsigned long m = (unsigned long)fl & O_ACCMODE;
  if (m > 2) m = 2;
  m |= share_get(handle);
  if (!sys_failed(fd_flags) && (fd_flags & FD_CLOEXEC)) m |= HOST_MODE_NOINHERIT;
  if ((unsigned long)fl & O_DSYNC) m |= HOST_MODE_WRITE_THROUGH;
  *mode = m;
  return HOST_OK;
}
