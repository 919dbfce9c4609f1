// global.h - the process-wide global record, the attach count and the
// start-up marker. The record's layout is exported (xrun.h); this header
// pins it.
#pragma once

#include <stddef.h>
#include <xrun.h>

namespace xrun::core {

extern _crt_global g_global;
extern volatile int g_attach_count;
extern volatile int g_startup_complete;

// The seven locks of the global record and the exit-list lock, which
// start-up creates and termination closes.
extern _lock_record *const g_frame_locks[8];

inline bool fast_end() { return (g_global.flags & _CRT_FLAG_FAST_END) != 0; }
// Plain read-modify-write, as for every flag but bits 30 and 31: only the
// thread that ends the process sets them.
inline void set_flag(unsigned long bit) { g_global.flags = g_global.flags | bit; }
inline void set_fast_end() { set_flag(_CRT_FLAG_FAST_END); }

inline constexpr unsigned kThreadTableSlots = 128;

static_assert(sizeof(_lock_record) == 8);
static_assert(offsetof(_lock_record, handoff) == 2);
static_assert(offsetof(_lock_record, event) == 4);

static_assert(sizeof(_crt_global) == 156);
static_assert(offsetof(_crt_global, block_stamp) == 8);
static_assert(offsetof(_crt_global, default_zone_offset) == 12);
static_assert(offsetof(_crt_global, start_seconds) == 16);
static_assert(offsetof(_crt_global, start_ms) == 20);
static_assert(offsetof(_crt_global, temp_name_counter) == 24);
static_assert(offsetof(_crt_global, flags) == 32);
static_assert(offsetof(_crt_global, env_count) == 36);
static_assert(offsetof(_crt_global, env_size) == 40);
static_assert(offsetof(_crt_global, env_array) == 44);
static_assert(offsetof(_crt_global, exit_list) == 52);
static_assert(offsetof(_crt_global, lead_byte_table) == 56);
static_assert(offsetof(_crt_global, stream_list) == 60);
static_assert(offsetof(_crt_global, memfile_list) == 64);
static_assert(offsetof(_crt_global, process_info) == 68);
static_assert(offsetof(_crt_global, thread_table) == 72);
static_assert(offsetof(_crt_global, overflow_list) == 76);
static_assert(offsetof(_crt_global, console_state) == 80);
static_assert(offsetof(_crt_global, umask) == 96);
static_assert(offsetof(_crt_global, temp_name_lock) == 100);
static_assert(offsetof(_crt_global, env_lock) == 108);
static_assert(offsetof(_crt_global, stream_list_lock) == 116);
static_assert(offsetof(_crt_global, memfile_list_lock) == 124);
static_assert(offsetof(_crt_global, thread_list_lock) == 132);
static_assert(offsetof(_crt_global, console_lock) == 140);
static_assert(offsetof(_crt_global, umask_lock) == 148);

static_assert(sizeof(_thread_data) == 23 * 4);
static_assert(offsetof(_thread_data, errno_value) == 4);
static_assert(offsetof(_thread_data, doserrno) == 8);
static_assert(offsetof(_thread_data, rand_seed) == 13 * 4);
static_assert(offsetof(_thread_data, user) == 16 * 4);
static_assert(offsetof(_thread_data, cpp) == 17 * 4);
static_assert(offsetof(_thread_data, wide_fmt_cap) == 20 * 4);
static_assert(offsetof(_thread_data, heap) == 21 * 4);
static_assert(offsetof(_thread_data, conv_buf) == 22 * 4);

static_assert(sizeof(_thread_node) == 12);
static_assert(sizeof(_exit_list) == 8 + 8 + 32 * 4);

}  // namespace xrun::core
