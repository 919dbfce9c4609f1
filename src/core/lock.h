// lock.h - creating, opening and closing lock records. Taking and releasing
// them is _RequestSem and _ReleaseSem (xrun.h).
#pragma once

#include <xrun.h>
#include <xrun_host.h>

namespace xrun::core {

// A new lock record: free (count -1) or owned by the caller (count 0), with a
// new unnamed event in the reset state. `attr` goes to the host unchanged.
HOSTRC lock_create(_lock_record *lock, unsigned long attr, bool owned);
// Opens, in this process, the event of a record another process created.
HOSTRC lock_open(_lock_record *lock);
HOSTRC lock_close(_lock_record *lock);

}  // namespace xrun::core
