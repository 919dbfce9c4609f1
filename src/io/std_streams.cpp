// std_streams.cpp - the three standard streams: static control blocks on
// handles 0, 1 and 2, text mode, with 4096-byte buffers given at start-up.
#include "core/lock.h"
#include "io/std_streams.h"
#include "io/stream.h"

namespace xrun::io {

// Fields in order: pointer, count, indicators, buffer size, pushback
// count and bytes, last operation, lock (free), handle, list links, names,
// text, kind, held-over byte, access, buffering, stream and mode flags,
// host position, buffer, page, page offset.
#define XRUN_STANDARD_STREAM(handle, access, buffering)                          \
  {nullptr, 0, 0, kDefaultBufSize, 0, {0, 0}, kOpNone, {-1, 0, 0}, handle,      \
   nullptr, nullptr, nullptr, nullptr, 1, kKindHandle, -1, access, buffering,   \
   kStatic, kLreclDefaulted | kBlksizeDefaulted | kRecfmDefaulted, 0, nullptr, \
   nullptr, 0}

FILE g_stdin_block = XRUN_STANDARD_STREAM(0, kRead, kFull);
FILE g_stdout_block = XRUN_STANDARD_STREAM(1, kWrite, kFull);
FILE g_stderr_block = XRUN_STANDARD_STREAM(2, kWrite, kLine);

}  // namespace xrun::io

extern "C" {
FILE *stdin = &xrun::io::g_stdin_block;
FILE *stdout = &xrun::io::g_stdout_block;
FILE *stderr = &xrun::io::g_stderr_block;
}

namespace xrun::io {

namespace {
FILE *const g_standard[3] = {&g_stdin_block, &g_stdout_block, &g_stderr_block};
}

int std_stream_locks_create() {
  for (FILE *f : g_standard)
    if (core::lock_create(stream_lock(f), 0, false) != 0) return -1;
  return 0;
}

int std_streams_start() {
  for (FILE *f : g_standard) _test_handle(f);
  g_stderr_block._prev = nullptr;
  g_stderr_block._next = &g_stdout_block;
  g_stdout_block._prev = &g_stderr_block;
  g_stdout_block._next = &g_stdin_block;
  g_stdin_block._prev = &g_stdout_block;
  g_stdin_block._next = nullptr;
  core::g_global.stream_list = &g_stderr_block;
  for (FILE *f : g_standard)
    if (_InitBuf(f) != 0) return -1;
  return 0;
}

void std_streams_flush() {
  FILE *const streams[2] = {stdout, stderr};
  for (FILE *f : streams) {
    if (!list_lock()) return;
    bool listed = list_contains(f);
    list_unlock("_CRT_term", 1);
    if (listed) fflush(f);
  }
}

void std_streams_release() {
  // A standard stream closed by the program has left the list already and
  // has nothing more to release.
  for (FILE *f : g_standard)
    if (list_contains(f)) free_unshared(f);
}

}  // namespace xrun::io
