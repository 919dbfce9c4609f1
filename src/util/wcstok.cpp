// wcstok.cpp - splits a wide string into tokens, keeping the position in
// the caller's pointer.
#include <wchar.h>

#include "util/wide_set.h"

extern "C" wchar_t *wcstok(wchar_t *__restrict s, const wchar_t *__restrict delimiters,
                           wchar_t **__restrict state) {
  using xrun::util::wide_member;
  wchar_t *p = s ? s : *state;
  if (!p) return nullptr;  // no string yet: nothing to split
  while (*p && wide_member(*p, delimiters)) ++p;
  if (!*p) {
    *state = p;
    return nullptr;
  }
  wchar_t *token = p;
  while (*p && !wide_member(*p, delimiters)) ++p;
  if (*p) *p++ = 0;
  *state = p;
  return token;
}
