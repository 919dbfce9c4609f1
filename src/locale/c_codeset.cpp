// c_codeset.cpp - the methods of the built-in code set.
//
// A multibyte character is one byte, or a lead byte (by the lead-byte
// table) and a nonzero trail byte; its wide value is the byte, or
// lead * 256 + trail. There are no shift states. A NUL byte is always the
// character 0; any other byte is invalid when there is no lead-byte table.
// Only the restartable methods report through errno.
#include <errno.h>
#include <stdlib.h>

#include "locale/builtin.h"
#include "locale/lead_bytes.h"

namespace xrun::locale {
namespace {

constexpr size_t kFail = (size_t)-1;
constexpr size_t kShort = (size_t)-2;
constexpr size_t kNoLimit = (size_t)-1;

// The character at s, of which n bytes may be read: its length (0 for the
// NUL), -1 when it is invalid, -2 for a lead byte with fewer than 2 bytes.
// The wide value goes to wc; with a null wc the trail byte is not looked at.
int decode(const unsigned char *s, size_t n, wchar_t *wc) {
  if (n == 0) return -1;
  unsigned char b = s[0];
  if (b == 0) {
    if (wc) *wc = 0;
    return 0;
  }
  switch (lead_test(b)) {
    case Lead::kNotLead:
      if (wc) *wc = b;
      return 1;
    case Lead::kLead:
      if (n < 2) return -2;
      if (!wc) return 2;
      if (s[1] == 0) return -1;
      *wc = (wchar_t)(b << 8 | s[1]);
      return 2;
    default:
      return -1;
  }
}

// One character of a NUL-terminated string: its length (0 for the NUL),
// or -1 when it is invalid.
int char_at(const unsigned char *p, wchar_t *wc) { return decode(p, 2, wc); }

// The bytes of w (at most 2, stored in out), or -1 when w is no character.
int bytes_of(wchar_t w, unsigned char *out) {
  if (w >= 256) {
    unsigned char hi = (unsigned char)(w >> 8), lo = (unsigned char)w;
    if (lo == 0 || lead_test(hi) != Lead::kLead) return -1;
    out[0] = hi;
    out[1] = lo;
    return 2;
  }
  if (lead_test((unsigned char)w) != Lead::kNotLead) return -1;
  out[0] = (unsigned char)w;
  return 1;
}

// Counts the characters of a string; -1 at the first invalid one.
size_t count_chars(const unsigned char *p) {
  size_t count = 0;
  for (wchar_t wc;; ++count) {
    int len = char_at(p, &wc);
    if (len < 0) return kFail;
    if (len == 0) return count;
    p += len;
  }
}

// Counts the bytes that the first `limit` units of a wide string (fewer at
// its terminator) need; -1 at the first refused value.
size_t count_bytes(const wchar_t *p, size_t limit) {
  size_t count = 0;
  unsigned char scratch[2];
  for (size_t i = 0; i < limit && p[i]; ++i) {
    int len = bytes_of(p[i], scratch);
    if (len < 0) return kFail;
    count += (size_t)len;
  }
  return count;
}

}  // namespace

int c_mblen(CodeSet *, const char *s, size_t n) {
  if (!s) return 0;
  wchar_t wc;  // so that the trail byte is checked
  int len = decode((const unsigned char *)s, n, &wc);
  return len < 0 ? -1 : len;
}

int c_mbtowc(CodeSet *, wchar_t *pwc, const char *s, size_t n) {
  if (!s) return 0;
  int len = decode((const unsigned char *)s, n, pwc);
  return len < 0 ? -1 : len;
}

size_t c_mbrtowc(CodeSet *, int *err, wchar_t *pwc, const char *s, size_t n, mbstate_t *) {
  if (!s) return 0;
  int len = decode((const unsigned char *)s, n, pwc);
  if (len >= 0) return (size_t)len;
  *err = EILSEQ;
  return len == -2 ? kShort : kFail;
}

size_t c_mbrlen(CodeSet *self, int *err, const char *s, size_t n, mbstate_t *ps) {
  wchar_t wc;  // so that the trail byte is checked
  return c_mbrtowc(self, err, &wc, s, n, ps);
}

size_t c_mbstowcs(CodeSet *self, wchar_t *dst, const char *src, size_t n) {
  int err;  // not reported
  return c_mbsrtowcs(self, &err, dst, &src, n, nullptr);
}

size_t c_mbsrtowcs(CodeSet *, int *err, wchar_t *dst, const char **src, size_t n,
                   mbstate_t *) {
  if (!src || !*src) return 0;
  const unsigned char *p = (const unsigned char *)*src;
  if (!dst) {
    size_t count = count_chars(p);
    if (count == kFail) *err = EILSEQ;
    return count;
  }
  size_t stored = 0;
  while (stored < n) {
    wchar_t wc;
    int len = char_at(p, &wc);
    if (len < 0) {
      *err = EILSEQ;
      return kFail;
    }
    dst[stored] = wc;
    if (len == 0) {
      *src = nullptr;
      return stored;
    }
    ++stored;
    p += len;
  }
  *src = (const char *)p;
  return stored;
}

int c_wctomb(CodeSet *, char *s, wchar_t w) {
  if (!s) return 0;
  unsigned char out[2];
  int len = bytes_of(w, out);
  if (len < 0) return -1;
  s[0] = (char)out[0];
  if (len == 1) return 1;
  s[1] = (char)out[1];
  return _mb_cur_max;
}

size_t c_wcrtomb(CodeSet *, int *err, char *s, wchar_t w, mbstate_t *) {
  if (!s) return 0;
  unsigned char out[2];
  int len = bytes_of(w, out);
  if (len < 0) {
    *err = EILSEQ;
    return kFail;
  }
  for (int i = 0; i < len; ++i) s[i] = (char)out[i];
  return (size_t)len;
}

size_t c_wcstombs(CodeSet *self, char *dst, const wchar_t *src, size_t n) {
  int err;  // not reported
  return c_wcsrtombs(self, &err, dst, &src, n, nullptr);
}

size_t c_wcsrtombs(CodeSet *, int *err, char *dst, const wchar_t **src, size_t n,
                   mbstate_t *) {
  if (!src || !*src) return 0;
  const wchar_t *p = *src;
  if (!dst) {
    size_t count = count_bytes(p, kNoLimit);
    if (count == kFail) *err = EILSEQ;
    return count;
  }
  size_t stored = 0;
  for (; stored < n; ++p) {
    if (*p == 0) {
      dst[stored] = 0;
      *src = nullptr;
      return stored;
    }
    unsigned char out[2];
    int len = bytes_of(*p, out);
    if (len < 0) {
      *err = EILSEQ;
      return kFail;
    }
    if ((size_t)len > n - stored) break;
    for (int i = 0; i < len; ++i) dst[stored++] = (char)out[i];
  }
  *src = p;
  return stored;
}

int c_wcwidth(CodeSet *, wint_t w) {
  int v = (int)w;
  if (v == 0) return 0;
  if (v < 256) return 1;  // negative values too; lead bytes are not looked up
  return lead_test((unsigned char)(w >> 8)) == Lead::kLead ? 2 : -1;
}

int c_wcswidth(CodeSet *, const wchar_t *s, size_t n, int *) {
  if (!s) return 0;
  size_t count = count_bytes(s, n);
  return count == kFail ? -1 : (int)count;
}

int c_mbsinit(CodeSet *, const mbstate_t *ps) { return !ps || ps->__shift == 0; }

namespace {

// The code-set id of a wide value that the object converted.
int id_of(CodeSet *self, wchar_t wc) {
  if (!self->id_table || wc > g_current.ctype->largest) return 0;
  return self->id_table[wc];
}

}  // namespace

int c_csid(CodeSet *self, const char *s) {
  wchar_t wc = 0;
  int len = self->mbtowc(self, &wc, s, (size_t)self->mb_cur_max);
  if (len < 0) return -1;
  if (!s) return 0;  // no character was converted
  return id_of(self, wc);
}

int c_wcsid(CodeSet *self, wchar_t w) {
  char scratch[16];  // room for any code set's longest character
  if (self->wctomb(self, scratch, w) < 0) return -1;
  return id_of(self, w);
}

}  // namespace xrun::locale
