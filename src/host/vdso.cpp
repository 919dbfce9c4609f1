// vdso.cpp - reading a Linux clock: through the clock function of the
// kernel's vDSO when it has one (no system call), else the system call.
//
// The vDSO is a small shared object the kernel maps into every process
// and names in the auxiliary vector (AT_SYSINFO_EHDR). Its clock function
// reads the time from a page the kernel keeps current; where it cannot
// (no usable clock source) it makes the system call itself.
#include "host/elf.h"
#include "host/host.h"

namespace xrun::host {

using namespace linux;

namespace {

using Clock64 = long (*)(long, timespec64 *);
using Clock32 = long (*)(long, timespec32 *);
Clock64 g_clock64;
Clock32 g_clock32;

bool same(const char *a, const char *b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace

void vdso_init(const void *image) {
  if (!image) return;
  const uint8_t *base = (const uint8_t *)image;
  const elf::Ehdr *eh = (const elf::Ehdr *)base;
  if (eh->ident[0] != 0x7F || eh->ident[1] != 'E' || eh->ident[2] != 'L' || eh->ident[3] != 'F' ||
      eh->machine != elf::EM_386 || eh->phentsize != sizeof(elf::Phdr))
    return;
  const elf::Phdr *ph = (const elf::Phdr *)(base + eh->phoff);
  intptr_t bias = 0;
  bool loaded = false;
  const elf::Dyn *dyn = nullptr;
  for (unsigned i = 0; i < eh->phnum; ++i) {
    if (ph[i].type == elf::PT_LOAD && !loaded) {
      bias = (intptr_t)base + (intptr_t)ph[i].offset - (intptr_t)ph[i].vaddr;
      loaded = true;
    }
  }
  for (unsigned i = 0; loaded && i < eh->phnum; ++i)
    if (ph[i].type == elf::PT_DYNAMIC) dyn = (const elf::Dyn *)(bias + ph[i].vaddr);
  if (!dyn) return;
  const uint32_t *hash = nullptr;
  const elf::Sym *syms = nullptr;
  const char *strs = nullptr;
  for (; dyn->tag != elf::DT_NULL; ++dyn) {
    if (dyn->tag == elf::DT_HASH) hash = (const uint32_t *)(bias + dyn->val);
    if (dyn->tag == elf::DT_SYMTAB) syms = (const elf::Sym *)(bias + dyn->val);
    if (dyn->tag == elf::DT_STRTAB) strs = (const char *)(bias + dyn->val);
  }
  if (!hash || !syms || !strs) return;
  uint32_t count = hash[1];  // the chain count is the number of symbols
  for (uint32_t i = 1; i < count; ++i) {
    const elf::Sym &s = syms[i];
    uint8_t bind = s.info >> 4, type = s.info & 0xF;
    if (s.shndx == 0 || type != 2 /* STT_FUNC */ ||
        (bind != elf::STB_GLOBAL && bind != elf::STB_WEAK))
      continue;
    const char *name = strs + s.name;
    if (same(name, "__vdso_clock_gettime64")) g_clock64 = (Clock64)(bias + s.value);
    else if (same(name, "__vdso_clock_gettime")) g_clock32 = (Clock32)(bias + s.value);
  }
}

void clock_read(int clock, int64_t *sec, uint32_t *nsec) {
  timespec64 t{0, 0};
  if (g_clock64 ? g_clock64(clock, &t) == 0 : sys(SYS_clock_gettime64, clock, &t) == 0) {
    *sec = t.tv_sec;
    *nsec = (uint32_t)t.tv_nsec;
    return;
  }
  // Kernels before the 64-bit clock call: the 32-bit one.
  timespec32 t32{0, 0};
  if (!g_clock32 || g_clock32(clock, &t32) != 0) sys(SYS_clock_gettime, clock, &t32);
  *sec = t32.tv_sec;
  *nsec = (uint32_t)t32.tv_nsec;
}

}  // namespace xrun::host
