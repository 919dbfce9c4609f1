// codepage.cpp - the host's code page and the double-byte lead-byte ranges
// of the code pages it knows.
//
// Linux has no code page of its own; the process's one comes from the
// environment variable XRUN_CODEPAGE, read from the environment the process
// started with when it is first needed (850 without it). The ranges are
// properties of the code page alone, so the country argument selects
// nothing.
#include "host/host.h"

namespace xrun::host {
namespace {

constexpr uint32_t kDefaultCodePage = 850;

struct Range {
  uint8_t first, last;
};

struct DbcsCodePage {
  uint16_t codepage;
  uint8_t count;
  Range ranges[3];
};

// Double-byte code pages: Japanese (932 and kin), simplified Chinese (936
// and kin), Korean (949, 934 and kin, 1361), traditional Chinese (950, 938
// and kin).
constexpr DbcsCodePage kDbcs[] = {
    {932, 2, {{0x81, 0x9F}, {0xE0, 0xFC}}},
    {942, 2, {{0x81, 0x9F}, {0xE0, 0xFC}}},
    {943, 2, {{0x81, 0x9F}, {0xE0, 0xFC}}},
    {936, 1, {{0x81, 0xFE}}},
    {946, 1, {{0x81, 0xFE}}},
    {1386, 1, {{0x81, 0xFE}}},
    {949, 1, {{0x81, 0xFE}}},
    {934, 1, {{0x81, 0xBF}}},
    {944, 1, {{0x81, 0xBF}}},
    {1361, 3, {{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}},
    {950, 1, {{0x81, 0xFE}}},
    {938, 1, {{0x81, 0xFC}}},
    {948, 1, {{0x81, 0xFC}}},
};

// Single-byte code pages: their table is empty.
constexpr uint16_t kSbcs[] = {
    367,  437,  737,  775,  813,  819,  850,  852,  855,  857,  860,  861,
    862,  863,  864,  865,  866,  869,  874,  912,  913,  914,  915,  916,
    920,  921,  922,  923,  1004, 1125, 1131, 1250, 1251, 1252, 1253, 1254,
    1255, 1256, 1257, 1258, 1275,
};

// 0 until the setting has been read; every reader computes the same value,
// so a race between first readers is harmless.
uint32_t g_codepage;

uint32_t parse_codepage(const char *s) {
  if (!s || !*s) return 0;
  uint32_t v = 0;
  for (; *s; ++s) {
    if (*s < '0' || *s > '9') return 0;
    v = v * 10 + (uint32_t)(*s - '0');
    if (v > 65535) return 0;
  }
  return v;
}

uint32_t current_codepage() {
  uint32_t cp = __atomic_load_n(&g_codepage, __ATOMIC_RELAXED);
  if (cp) return cp;
  cp = parse_codepage(process_env("XRUN_CODEPAGE"));
  if (!cp) cp = kDefaultCodePage;
  __atomic_store_n(&g_codepage, cp, __ATOMIC_RELAXED);
  return cp;
}

}  // namespace
}  // namespace xrun::host

using namespace xrun::host;

extern "C" HOSTRC HostQueryCodePage(unsigned long length, unsigned long *codepages,
                                    unsigned long *returned) {
  if (!codepages || !returned) return HOST_INVALID_PARAMETER;
  if (length < sizeof(unsigned long)) return HOST_BUFFER_OVERFLOW;
  codepages[0] = current_codepage();
  *returned = sizeof(unsigned long);
  return HOST_OK;
}

extern "C" HOSTRC HostQueryDbcsEnv(unsigned long length, unsigned long country,
                                   unsigned long codepage, unsigned char *buffer) {
  if (!buffer) return HOST_INVALID_PARAMETER;
  if (codepage == 0) codepage = current_codepage();
  const Range *ranges = nullptr;
  uint32_t count = 0;
  bool known = false;
  for (const DbcsCodePage &d : kDbcs) {
    if (d.codepage == codepage) {
      ranges = d.ranges;
      count = d.count;
      known = true;
    }
  }
  for (uint16_t cp : kSbcs)
    if (cp == codepage) known = true;
  if (!known) return HOST_INVALID_PARAMETER;
  if (length < 2 * count + 2) return HOST_BUFFER_OVERFLOW;
  for (uint32_t i = 0; i < count; ++i) {
    buffer[2 * i] = ranges[i].first;
    buffer[2 * i + 1] = ranges[i].last;
  }
  buffer[2 * count] = 0;
  buffer[2 * count + 1] = 0;
  return HOST_OK;
}
