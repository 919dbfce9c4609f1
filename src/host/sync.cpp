// sync.cpp - futexes, clocks and the host layer's own mutex.
#include "host/host.h"

namespace xrun::host {

using namespace linux;

long futex_wait(volatile int32_t *addr, int32_t val, bool shared,
                const timespec32 *abs_monotonic) {
  int op = shared ? 0 : FUTEX_PRIVATE;
  if (abs_monotonic) {
    // WAIT_BITSET takes an absolute time, so retries need no recomputation.
    return sys(SYS_futex, addr, FUTEX_WAIT_BITSET | op, val, abs_monotonic, 0,
               (long)0xFFFFFFFF);
  }
  return sys(SYS_futex, addr, FUTEX_WAIT | op, val, 0);
}

long futex_wake(volatile int32_t *addr, int32_t count, bool shared) {
  int op = shared ? 0 : FUTEX_PRIVATE;
  return sys(SYS_futex, addr, FUTEX_WAKE | op, count);
}

uint64_t clock_ms(int clock) {
  int64_t sec;
  uint32_t nsec;
  clock_read(clock, &sec, &nsec);
  return (uint64_t)(uint32_t)sec * 1000u + nsec / 1000000u;
}

timespec32 deadline_after(uint32_t ms) {
  int64_t sec;
  uint32_t nsec;
  clock_read(CLOCK_MONOTONIC, &sec, &nsec);
  timespec32 ts{(int32_t)sec, (int32_t)nsec};
  uint64_t ns = (uint64_t)(uint32_t)ts.tv_nsec + (uint64_t)(ms % 1000) * 1000000u;
  ts.tv_sec += (int32_t)(ms / 1000 + ns / 1000000000u);
  ts.tv_nsec = (int32_t)(ns % 1000000000u);
  return ts;
}

void depth_enter() {
  __asm__ volatile("incl %%fs:%c0" ::"i"(HOST_TIB_LOCK_DEPTH) : "memory");
}

void depth_leave() {
  unsigned long left;
  __asm__ volatile("decl %%fs:%c1\n\tmovl %%fs:%c1, %0"
                   : "=r"(left)
                   : "i"(HOST_TIB_LOCK_DEPTH)
                   : "memory");
  if (left == 0) HostExitIfPending();
}

// Three-state futex mutex: 0 free, 1 held, 2 held and contended.
void Mutex::lock() {
  depth_enter();
  int32_t c = __sync_val_compare_and_swap(&state_, 0, 1);
  if (c == 0) return;
  if (c != 2) c = __atomic_exchange_n(&state_, 2, __ATOMIC_ACQUIRE);
  while (c != 0) {
    futex_wait(&state_, 2, false, nullptr);
    c = __atomic_exchange_n(&state_, 2, __ATOMIC_ACQUIRE);
  }
}

void Mutex::unlock() {
  if (__atomic_exchange_n(&state_, 0, __ATOMIC_RELEASE) == 2)
    futex_wake(&state_, 1, false);
  depth_leave();
}

}  // namespace xrun::host
