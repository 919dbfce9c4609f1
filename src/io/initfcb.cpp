// initfcb.cpp - _InitFCB: makes (or re-uses) a stream control block from a
// name record and a mode record.
#include <errno.h>
#include <malloc.h>
#include <string.h>

#include "core/lock.h"
#include "io/handles.h"
#include "io/stream.h"

using namespace xrun::io;

extern "C" int _InitFCB(FILE **pf, NameRecord *n, ModeRecord *m) {
  FILE *f = pf ? *pf : nullptr;
  bool fresh = !f;
  if (fresh) {
    f = (FILE *)calloc(1, sizeof(FILE));
    if (!f) {
      errno = ENOMEM;
      return 1;
    }
  } else {
    // Everything but the list place and the static bit starts again.
    FILE *next = f->_next, *prev = f->_prev;
    unsigned char keep = f->_sflags & kStatic;
    memset(f, 0, sizeof(FILE));
    f->_next = next;
    f->_prev = prev;
    f->_sflags = keep;
  }

  if (n->flags & kNameWriteThru) f->_sflags |= kWriteThrough;
  if (m->flags & kModeRecfmV) f->_sflags |= kRecfmVariable;
  if ((m->flags & kModeNoLrecl) && (n->flags & kNameNoLrecl)) f->_mflags |= kLreclDefaulted;
  if ((m->flags & kModeNoBlksize) && (n->flags & kNameNoBlksize)) f->_mflags |= kBlksizeDefaulted;
  if (m->flags & kModeNoRecfm) f->_mflags |= kRecfmDefaulted;

  f->_ddname = n->ddname;
  f->_name = n->name;
  f->_text = m->text;
  f->_kind = m->kind;
  f->_held = -1;

  if (m->kind == kKindMemory || (n->flags & kNameMemory)) {
    f->_kind = kKindMemory;
    f->_buffering = kNone;
    f->_bufsize = 0;
  } else {
    f->_buffering = kFull;
    f->_bufsize = kDefaultBufSize;
    if (!(m->flags & kModeNoBlksize))
      f->_bufsize = m->blksize;
    else if (!(n->flags & kNameNoBlksize))
      f->_bufsize = n->blksize;
  }
  f->_access = m->access;
  f->_lastop = kOpNone;

  if (HOSTRC rc = xrun::core::lock_create(stream_lock(f), 0, false)) {
    set_host_error(rc);
    f->_ddname = f->_name = nullptr;  // the caller still owns the names
    if (fresh) free(f);
    return 1;
  }
  if (fresh) list_push(f);
  if (pf) *pf = f;
  return 0;
}
