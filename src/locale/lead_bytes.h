// lead_bytes.h - the lead-byte test against the process's lead-byte table.
//
// The table (16 bytes, addressed by the global record) holds up to seven
// inclusive ranges of lead bytes as (first, last) pairs and ends at the
// first pair with a zero in it. The address is null when the host gave no
// table at start-up: then no byte can be classified at all.
#pragma once

#include "core/global.h"

namespace xrun::locale {

enum class Lead { kNoTable, kLead, kNotLead };

inline Lead lead_test(unsigned char b) {
  const unsigned char *t = xrun::core::g_global.lead_byte_table;
  if (!t) return Lead::kNoTable;
  for (int i = 0; i < 14; i += 2) {
    if (t[i] == 0 || t[i + 1] == 0) break;
    if (b >= t[i] && b <= t[i + 1]) return Lead::kLead;
  }
  return Lead::kNotLead;
}

}  // namespace xrun::locale
