// fmprs.cpp - _Fmprs: the open-mode string.
//
//   mode     := blanks ("r" | "w" | "a") [ "+" ["b"] | "b" ["+"] ] { sep keyword } [blanks]
//   sep      := blanks | blanks "," blanks
//   keyword  := name blanks "=" blanks value        (names in any case)
//     blksize=<decimal>  lrecl=<decimal>  recfm=f|v[b]  type=memory
#include <errno.h>

#include "io/stream.h"

namespace xrun::io {

namespace {

// Matches a word in any case; the text after it, or null.
const char *match(const char *p, const char *word) {
  for (; *word; ++p, ++word)
    if (lower(*p) != *word) return nullptr;
  return p;
}

// An unsigned decimal number of at least one digit; values beyond every
// limit saturate so that they are refused as too large, never wrap.
const char *number(const char *p, unsigned long *out) {
  if (*p < '0' || *p > '9') return nullptr;
  unsigned long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) v = v > 100000000ul ? v : v * 10 + (unsigned long)(*p - '0');
  *out = v;
  return p;
}

const char *keyword(const char *p, ModeRecord *m) {
  enum { kBlksize, kLrecl, kRecfm, kType } which;
  const char *q;
  if ((q = match(p, "blksize"))) which = kBlksize;
  else if ((q = match(p, "lrecl"))) which = kLrecl;
  else if ((q = match(p, "recfm"))) which = kRecfm;
  else if ((q = match(p, "type"))) which = kType;
  else return nullptr;
  q = skip_blanks(q);
  if (*q != '=') return nullptr;
  q = skip_blanks(q + 1);
  unsigned long v;
  switch (which) {
    case kBlksize:
      if (!(q = number(q, &v))) return nullptr;
      if (v) {
        m->blksize = v;
        m->flags &= ~kModeNoBlksize;
      }
      return q;
    case kLrecl:
      if (!(q = number(q, &v))) return nullptr;
      m->lrecl = v;
      m->flags &= ~kModeNoLrecl;
      return q;
    case kRecfm: {
      char c = lower(*q);
      if (c != 'f' && c != 'v') return nullptr;
      m->flags = (m->flags & ~(kModeNoRecfm | kModeRecfmV)) | (c == 'v' ? (unsigned long)kModeRecfmV : 0ul);
      ++q;
      if (lower(*q) == 'b') ++q;
      return q;
    }
    case kType:
      if (!(q = match(q, "memory"))) return nullptr;
      m->kind = kKindMemory;
      return q;
  }
  return nullptr;
}

int refuse(int e) {
  errno = e;
  return 1;
}

}  // namespace

}  // namespace xrun::io

using namespace xrun::io;

extern "C" int _Fmprs(const char *mode, ModeRecord *m) {
  m->text = 1;
  m->kind = kKindUndecided;
  m->access = 0;
  m->lrecl = 0;
  m->blksize = kDefaultBufSize;
  m->flags = kModeNoLrecl | kModeNoBlksize | kModeNoRecfm;
  if (!mode) return refuse(EOPENMODE);

  const char *p = skip_blanks(mode);
  switch (*p++) {
    case 'r': m->access = kRead; break;
    case 'w': m->access = kWrite; break;
    case 'a': m->access = kAppend; break;
    default: return refuse(EOPENMODE);
  }
  if (*p == '+') {
    m->access |= kUpdate;
    if (*++p == 'b') {
      m->text = 0;
      ++p;
    }
  } else if (*p == 'b') {
    m->text = 0;
    if (*++p == '+') {
      m->access |= kUpdate;
      ++p;
    }
  }

  for (;;) {
    const char *q = skip_blanks(p);
    bool blank = q != p;
    if (!*q) break;
    if (*q == ',') {
      q = skip_blanks(q + 1);
      if (!*q || *q == ',') return refuse(EOPENMODE);
    } else if (!blank) {
      return refuse(EOPENMODE);
    }
    if (!(p = keyword(q, m))) return refuse(EOPENMODE);
  }

  unsigned long limit = (m->flags & kModeRecfmV) ? kMaxRecordVariable : kMaxRecord;
  bool has_blk = !(m->flags & kModeNoBlksize), has_lrecl = !(m->flags & kModeNoLrecl);
  if ((has_blk && m->blksize > limit) || (has_lrecl && m->lrecl > limit)) return refuse(EKEYVALUE);
  if (has_blk && has_lrecl && m->blksize < m->lrecl) return refuse(EKEYRANGE);
  return 0;
}
