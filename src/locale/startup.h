// startup.h - the locale subsystem's steps of library start-up and
// termination.
#pragma once

#include <xrun.h>

namespace xrun::locale {

// The locale lock: serialises setlocale.
extern _lock_record g_locale_lock;

// Start-up, after the class table exists: creates the locale lock and
// gives the built-in LC_CTYPE object the C class table. -1 when the lock
// cannot be made.
int locale_startup();
// Termination: closes the locale lock. Locale modules stay loaded until
// the process ends, since a reader may still hold one of their objects.
int locale_shutdown();

// Start-up: fills the lead-byte table for the host's current code page,
// or drops it (null) when the host gives none.
void lead_byte_table_setup();

}  // namespace xrun::locale
