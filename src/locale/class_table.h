// class_table.h - the character-class table: the C locale's, built at
// start-up, and the exported variables through which the classification
// functions read the current one.
//
// A class table is one block of three arrays of 257 16-bit entries, each
// indexed from -1 (EOF) to 255: class bits, upper-case map, lower-case
// map. The table pointer addresses entry 0 of the class bits, so the maps
// of c are entries c + 257 and c + 514 from it.
#pragma once

#include <ctype.h>

namespace xrun::locale {

inline constexpr int kUpperMap = 257;
inline constexpr int kLowerMap = 514;
inline constexpr int kClassTableEntries = 3 * 257;

// Entry 0 of the C class table; never changes once start-up has built it.
// The number conversions, the scanner and setlocale's file names read the
// C classes and maps through it, whatever the locale.
extern const unsigned short *g_c_class_table;

// Start-up: builds the C class table and points _ctype at it; -1 when
// there is no memory for it. Termination: frees it.
int class_table_setup();
int class_table_release();

}  // namespace xrun::locale
