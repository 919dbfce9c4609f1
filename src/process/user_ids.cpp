// user_ids.cpp - getuid, geteuid, getgid and getegid: the Linux ids the
// process runs under, in the 16-bit uid_t and gid_t of this library.
#include <unistd.h>
#include <xrun_host.h>

namespace {

// An id the 16-bit types cannot hold (65535 is (uid_t)-1) reads as 65534, the id Linux's own
// 16-bit calls give for it; it must never come out as another user's.
constexpr unsigned long kOverflowId = 65534;

unsigned short narrow(unsigned long id) {
  return (unsigned short)(id > kOverflowId ? kOverflowId : id);
}

HostProcessIds ids() {
  HostProcessIds v{0, kOverflowId, kOverflowId, kOverflowId, kOverflowId};
  HostQueryProcessIds(&v);  // cannot fail with a record to fill
  return v;
}

}  // namespace

extern "C" {

uid_t getuid(void) { return narrow(ids().uid); }
uid_t geteuid(void) { return narrow(ids().euid); }
gid_t getgid(void) { return narrow(ids().gid); }
gid_t getegid(void) { return narrow(ids().egid); }

}  // extern "C"
