// locale_files.cpp - module file names from locale names.
//
// "C" and "POSIX" need no file. Any other name is turned to upper case by
// the C locale's map, then:
//   a plain name (no "X:" in front, no backslash)
//     NAME.SET  ->  NAME\SET.LCL
//     NAME      ->  NAME.LCL, else NAME\ORX-<host code page>.LCL
//   a path      ->  the path, with ".LCL" when its last part has no "."
// A primary name always fits its 266-byte buffer; an alternate that does
// not (a long name and its code-set part) is dropped, since trying it could
// only fail.
#include <string.h>

#include "locale/class_table.h"
#include "locale/setlocale_state.h"

namespace xrun::locale {
namespace {

// "ORX-" and the code page, at least three digits.
void format_codepage(char *out, unsigned long cp) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = (char)('0' + cp % 10);
    cp /= 10;
  } while (cp);
  while (n < 3) digits[n++] = '0';
  memcpy(out, "ORX-", 4);
  out += 4;
  while (n) *out++ = digits[--n];
  *out = 0;
}

void make(int c, const char *name) {
  char *primary = g_sl.primary[c], *alternate = g_sl.alternate[c];
  primary[0] = alternate[0] = 0;
  g_sl.plain[c] = true;
  if (strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0) return;

  char upper[kNameSize];
  size_t len = 0;
  for (; name[len]; ++len)
    upper[len] = (char)g_c_class_table[kUpperMap + (unsigned char)name[len]];
  upper[len] = 0;

  FileName p{primary, 0, true};
  bool path = (len >= 2 && upper[1] == ':') || strchr(upper, '\\');
  g_sl.plain[c] = !path;
  if (path) {
    const char *last = strrchr(upper, '\\');
    last = last ? last + 1 : upper + 2;
    p.add(upper, len);
    if (!strchr(last, '.')) p.add(".LCL");
  } else if (const char *dot = strchr(upper, '.')) {
    p.add(upper, (size_t)(dot - upper));
    p.add("\\");
    p.add(dot + 1);
    p.add(".LCL");
  } else {
    p.add(upper, len);
    p.add(".LCL");
    unsigned long pages[8], got = 0;
    if (HostQueryCodePage(sizeof pages, pages, &got) == 0 && got >= sizeof pages[0]) {
      char set[20];
      format_codepage(set, pages[0]);
      FileName a{alternate, 0, true};
      a.add(upper, len);
      a.add("\\");
      a.add(set);
      a.add(".LCL");
      if (!a.ok) alternate[0] = 0;
    }
  }
}

// The longest primary: a name of 260 characters and ".LCL".
static_assert(kNameMax + 4 < kFileSize);

}  // namespace

void build_file_names(int category) {
  if (category != LC_ALL) {
    make(category, g_sl.names[category]);
    return;
  }
  bool same = uniform();
  for (int c = 0; c < kCategories; ++c) make(c, same ? g_sl.names[0] : g_sl.names[c]);
}

}  // namespace xrun::locale
