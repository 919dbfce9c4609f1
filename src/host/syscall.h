// syscall.h - the system-call gate of the host layer.
//
// Every system call goes through __host_sys, which loads the registers and
// calls the kernel's fast entry (__kernel_vsyscall, found in the auxiliary
// vector at start-up) or, where there is none, an `int $0x80` stub.
// Results are the kernel's: negative values are -errno.
#pragma once

#include "host/linux.h"

extern "C" long __host_sys(long nr, long a1, long a2, long a3, long a4,
                           long a5, long a6);
extern "C" void *__host_sysgate;

namespace xrun::host {

template <typename A1 = long, typename A2 = long, typename A3 = long,
          typename A4 = long, typename A5 = long, typename A6 = long>
inline long sys(long nr, A1 a1 = 0, A2 a2 = 0, A3 a3 = 0, A4 a4 = 0,
                A5 a5 = 0, A6 a6 = 0) {
  return __host_sys(nr, (long)a1, (long)a2, (long)a3, (long)a4, (long)a5,
                    (long)a6);
}

inline bool sys_failed(long r) { return (unsigned long)r > (unsigned long)-4096; }

}  // namespace xrun::host
