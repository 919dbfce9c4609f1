// getpagesize.cpp - getpagesize: the host's memory page size, asked once.
#include <unistd.h>
#include <xrun_host.h>

extern "C" int getpagesize(void) {
  static unsigned long page;  // 0 until asked; every thread gets the same answer
  unsigned long p = __atomic_load_n(&page, __ATOMIC_RELAXED);
  if (!p) {
    if (HostQuerySysInfo(HOST_QSV_PAGE_SIZE, HOST_QSV_PAGE_SIZE, &p, sizeof p) != 0 || !p)
      p = 4096;
    __atomic_store_n(&page, p, __ATOMIC_RELAXED);
  }
  return (int)p;
}
