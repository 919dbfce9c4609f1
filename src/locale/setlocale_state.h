// setlocale_state.h - what setlocale keeps between calls, and the steps it
// is made of. All of it is guarded by the locale lock.
#pragma once

#include <string.h>
#include <xrun_host.h>

#include "locale/objects.h"

namespace xrun::locale {

inline constexpr int kNameMax = 260;                     // longer names are cut
inline constexpr int kNameSize = kNameMax + 1;
inline constexpr int kQuerySize = kCategories * kNameSize;  // 8 names and 7 commas
inline constexpr int kFileSize = 266;                    // module file names

// What one category was loaded from.
struct Loaded {
  LocaleObject *object;  // the built-in C locale for the C objects
  HMODULE module;        // 0 for the built-in objects
  void **instance;       // the module's instance record, or null
};

struct SetlocaleState {
  // Name 0 is "C" at load. Names 1 to 7 all empty: every category uses
  // name 0 (the uniform state).
  char names[kCategories][kNameSize];
  char query[kQuerySize];  // the composite name of an LC_ALL query
  // Module file names of each category: empty selects the built-in
  // objects; the alternate (maybe empty) is tried when the primary is not
  // found; `plain` says the name was not a path.
  char primary[kCategories][kFileSize];
  char alternate[kCategories][kFileSize];
  bool plain[kCategories];
  Loaded loaded[kCategories];
  // The previous call's loads, kept during a call so that a module loaded
  // before is reused.
  Loaded previous[kCategories];
  char previous_primary[kCategories][kFileSize];
  // Set while setlocale puts back the setting a failed call started from.
  bool rollback;
};
extern SetlocaleState g_sl;

inline bool uniform() {
  for (int c = 1; c < kCategories; ++c)
    if (g_sl.names[c][0]) return false;
  return true;
}

// Stores the names that `name` gives category (LC_ALL: -1); false for a
// malformed composite name, which changes nothing. lc_all is the value of
// the LC_ALL environment variable ("" when unset).
bool store_names(int category, const char *name, const char *lc_all);
// The name in force for a category (LC_ALL: all of them), in g_sl.
char *query_name(int category);

// Builds the module file names of the category (LC_ALL: all of them).
void build_file_names(int category);

// Loads a category's locale object, reusing a module loaded before this
// call or, by another category, in this call (those in `loaded_now`, one
// bit per category). Null when no module was found or accepted.
LocaleObject *load_category(int category, unsigned loaded_now);

// Bring the library-wide variables in line with the current objects.
void refresh_class_table();
void refresh_mb_cur_max(int category);  // and the lead-byte table
void refresh_time_zone();
void refresh_syntax();
// Fills the instance record of every category that has one.
void store_instance_records();

// Builds a file name in a buffer of kFileSize bytes, appending piece by
// piece; once a piece does not fit, ok is false and nothing more is
// appended.
struct FileName {
  char *buf;
  size_t len;
  bool ok;

  void add(const char *s, size_t n) {
    if (!ok || len + n >= (size_t)kFileSize) {
      ok = false;
      return;
    }
    memcpy(buf + len, s, n);
    len += n;
    buf[len] = 0;
  }
  void add(const char *s) { add(s, strlen(s)); }
};

// A copy of at most room - 1 bytes of src and a NUL; false when src was
// longer.
bool copy_bounded(char *dst, const char *src, size_t room);

}  // namespace xrun::locale
