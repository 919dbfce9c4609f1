// template_name.cpp - the names mkstemp and mkdtemp try: the template's
// final six X's become letters and digits drawn from a mix of the clock's
// cycle count, the process identifier and a counter, so that names are
// hard to guess; creating the file or directory exclusively is what makes
// a name safe to use, and a name that is taken is simply replaced.
#include <stdint.h>
#include <string.h>

#include "core/global.h"
#include "fs/fs.h"

namespace xrun::fs {

namespace {

uint64_t g_stir;  // moved on by every name, across threads

uint64_t mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

char *template_letters(char *name_template) {
  if (!name_template) return nullptr;
  size_t n = strlen(name_template);
  if (n < kTemplateLetters) return nullptr;
  char *x = name_template + n - kTemplateLetters;
  for (size_t i = 0; i < kTemplateLetters; ++i)
    if (x[i] != 'X') return nullptr;
  return x;
}

void fill_letters(char *x) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  uint32_t lo, hi;
  __asm__ volatile("rdtsc" : "=a"(lo), "=d"(hi));
  const HostProcessInfo *pib = (const HostProcessInfo *)core::g_global.process_info;
  uint64_t pid = pib ? pib->pid : 0;
  uint64_t count = __atomic_add_fetch(&g_stir, 0x9E3779B97F4A7C15ull, __ATOMIC_RELAXED);
  uint64_t v = mix(((uint64_t)hi << 32 | lo) ^ (pid << 40) ^ count ^ (uintptr_t)&lo);
  for (size_t i = 0; i < kTemplateLetters; ++i) {
    x[i] = kAlphabet[v % 62];
    v /= 62;
  }
}

}  // namespace xrun::fs
