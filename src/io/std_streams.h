// std_streams.h - the start-up and termination steps of the standard
// streams, called by _CRT_init and _CRT_term.
#pragma once

namespace xrun::io {

// _CRT_init step 3: the locks of the three standard streams. 0 or -1.
int std_stream_locks_create();
// _CRT_init steps 13 to 15: the device test, the list order (standard
// error, output, input) and the 4096-byte buffers. 0 or -1 (no memory).
int std_streams_start();
// _CRT_term step 2: fflush of standard output and standard error, each
// only while it is in the stream list (fclose takes a standard stream out
// of it and releases its buffer and lock).
void std_streams_flush();
// _CRT_term step 10: releases each standard stream still in the list.
void std_streams_release();

}  // namespace xrun::io
