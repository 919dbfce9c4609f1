// strsep.cpp - strsep: cuts the next field off a string at any of a set of
// delimiter bytes; empty fields count (unlike strtok).
#include <string.h>

#include "string/byte_set.h"

extern "C" char *strsep(char **__restrict position, const char *__restrict delimiters) {
  char *field = *position;
  if (!field) return nullptr;
  xrun::string::ByteSet delim(delimiters);
  char *p = field;
  while (*p && !delim.has((unsigned char)*p)) ++p;
  if (*p) {
    *p = 0;
    *position = p + 1;
  } else {
    *position = nullptr;  // the last field
  }
  return field;
}
