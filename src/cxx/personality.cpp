// personality.cpp - __gxx_personality_v0: what libgcc's unwinder asks of
// every frame of g++ code that an exception passes. The frame's
// language-specific data (its call-site table, action table and type
// table, which g++ writes to .gcc_except_table) tell for the address where
// the frame stopped whether a catch clause takes the exception, whether
// cleanups must run, or whether the program must end (noexcept).
#include <typeinfo>
#include <unwind.h>

#include "core/export.h"
#include "cxx/cxa.h"
#include "cxx/type_info.h"

namespace xrun::cxx {
namespace {

// Pointer encodings of the DWARF exception tables.
enum : uint8_t {
  kAbsPtr = 0x00, kUleb128 = 0x01, kUdata2 = 0x02, kUdata4 = 0x03, kUdata8 = 0x04,
  kSleb128 = 0x09, kSdata2 = 0x0A, kSdata4 = 0x0B, kSdata8 = 0x0C,
  kPcRel = 0x10, kTextRel = 0x20, kDataRel = 0x30, kFuncRel = 0x40, kAligned = 0x50,
  kIndirect = 0x80, kOmit = 0xFF,
};

// A table this routine cannot read: the program cannot go on safely.
[[noreturn]] void abort_bad_table() { terminate_now(); }

// LEB128: seven bits a byte, low first; the signed form extends the sign
// of its last byte.
uintptr_t read_leb(const uint8_t **p, bool is_signed) {
  uintptr_t v = 0;
  unsigned shift = 0;
  uint8_t b;
  do {
    b = *(*p)++;
    if (shift < 32) v |= (uintptr_t)(b & 0x7F) << shift;
    shift += 7;
  } while (b & 0x80);
  if (is_signed && shift < 32 && (b & 0x40)) v |= ~(uintptr_t)0 << shift;
  return v;
}
uintptr_t read_uleb(const uint8_t **p) { return read_leb(p, false); }
intptr_t read_sleb(const uint8_t **p) { return (intptr_t)read_leb(p, true); }

size_t encoded_size(uint8_t enc) {
  if (enc == kOmit) return 0;
  switch (enc & 0x07) {
    case kAbsPtr: return sizeof(void *);
    case kUdata2: return 2;
    case kUdata4: return 4;
    case kUdata8: return 8;
  }
  return 0;  // the leb128 forms have no fixed size; type tables never use them
}

template <class T>
T unaligned(const uint8_t *p) {
  T v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

uintptr_t read_encoded(uint8_t enc, const uint8_t **pp, _Unwind_Context *ctx) {
  const uint8_t *p = *pp;
  if (enc == kOmit) return 0;
  if ((enc & 0x70) == kAligned) {
    p = (const uint8_t *)(((uintptr_t)p + sizeof(void *) - 1) & ~(sizeof(void *) - 1));
    uintptr_t v = unaligned<uintptr_t>(p);
    *pp = p + sizeof(void *);
    return v;
  }
  const uint8_t *start = p;
  uintptr_t v;
  switch (enc & 0x0F) {
    case kAbsPtr: v = unaligned<uintptr_t>(p); p += sizeof(uintptr_t); break;
    case kUleb128: v = read_uleb(&p); break;
    case kSleb128: v = (uintptr_t)read_sleb(&p); break;
    case kUdata2: v = unaligned<uint16_t>(p); p += 2; break;
    case kSdata2: v = (uintptr_t)(intptr_t)unaligned<int16_t>(p); p += 2; break;
    case kUdata4: v = unaligned<uint32_t>(p); p += 4; break;
    case kSdata4: v = (uintptr_t)unaligned<int32_t>(p); p += 4; break;
    case kUdata8: case kSdata8: v = (uintptr_t)unaligned<uint64_t>(p); p += 8; break;
    default: abort_bad_table();
  }
  if (v != 0) {
    switch (enc & 0x70) {
      case kPcRel: v += (uintptr_t)start; break;
      case kTextRel: v += ctx ? _Unwind_GetTextRelBase(ctx) : 0; break;
      case kDataRel: v += ctx ? _Unwind_GetDataRelBase(ctx) : 0; break;
      case kFuncRel: v += ctx ? _Unwind_GetRegionStart(ctx) : 0; break;
    }
    if (enc & kIndirect) v = *(const uintptr_t *)v;
  }
  *pp = p;
  return v;
}

// The parts of a frame's language-specific data.
struct Lsda {
  uintptr_t region;         // the function's start
  uintptr_t landing_base;   // landing pads are offsets from this
  uint8_t type_enc;
  const uint8_t *types;     // the end of the type table (null: none)
  uint8_t site_enc;
  const uint8_t *sites;
  const uint8_t *actions;   // the end of the call-site table
};

void read_header(const uint8_t *p, _Unwind_Context *ctx, Lsda *l) {
  l->region = _Unwind_GetRegionStart(ctx);
  uint8_t enc = *p++;
  l->landing_base = enc == kOmit ? l->region : read_encoded(enc, &p, ctx);
  l->type_enc = *p++;
  if (l->type_enc == kOmit) {
    l->types = nullptr;
  } else {
    uintptr_t off = read_uleb(&p);
    l->types = p + off;
  }
  l->site_enc = *p++;
  uintptr_t len = read_uleb(&p);
  l->sites = p;
  l->actions = p + len;
}

// Entry i (from 1) of the type table, which runs backwards from its end.
const std::type_info *type_entry(const Lsda &l, uintptr_t i, _Unwind_Context *ctx) {
  if (!l.types) abort_bad_table();
  size_t size = encoded_size(l.type_enc);
  if (size == 0) abort_bad_table();
  const uint8_t *p = l.types - i * size;
  return (const std::type_info *)read_encoded(l.type_enc, &p, ctx);
}

// What the type of the exception (null for a foreign one) with its object
// at *object makes of one catch clause.
bool takes(const std::type_info *clause, const std::type_info *thrown, void **object) {
  if (!clause) return true;  // catch (...)
  if (!thrown) return false;
  void *adjusted = *object;
  if (!catch_matches(clause, thrown, &adjusted)) return false;
  *object = adjusted;
  return true;
}

// A throw list at offset `index` of the type table's
// extension lets the exception through.
bool throw_list_allows(const Lsda &l, intptr_t index, const std::type_info *thrown, void *object,
                 _Unwind_Context *ctx) {
  if (!thrown) return false;  // nothing foreign is in any list
  const uint8_t *p = l.types + index - 1;
  while (uintptr_t i = read_uleb(&p)) {
    void *tmp = object;
    if (takes(type_entry(l, i, ctx), thrown, &tmp)) return true;
  }
  return false;
}

enum class Found { nothing, cleanup, handler, terminate };

struct Search {
  Found found;
  uintptr_t landing_pad;
  int switch_value;
  void *catch_ptr;
  const uint8_t *throw_list;
};

// Looks the frame's call-site table up for where it stopped and walks the
// actions of that site.
void search(const uint8_t *lsda, _Unwind_Action actions, _Unwind_Exception *u,
            _Unwind_Context *ctx, Search *s) {
  *s = Search{Found::nothing, 0, 0, nullptr, nullptr};
  Lsda l;
  read_header(lsda, ctx, &l);
  int before = 0;
  uintptr_t ip = _Unwind_GetIPInfo(ctx, &before);
  if (!before) --ip;  // the call's own address, not the one after it
  const uint8_t *p = l.sites;
  uintptr_t landing = 0, action = 0;
  bool site = false;
  while (p < l.actions) {
    uintptr_t start = read_encoded(l.site_enc & 0x0F, &p, nullptr);
    uintptr_t len = read_encoded(l.site_enc & 0x0F, &p, nullptr);
    uintptr_t pad = read_encoded(l.site_enc & 0x0F, &p, nullptr);
    uintptr_t act = read_uleb(&p);
    if (ip < l.region + start) break;  // the table is sorted: no site has it
    if (ip < l.region + start + len) {
      site = true;
      landing = pad;
      action = act;
      break;
    }
  }
  if (!site) {
    // A call outside every site may not throw (noexcept).
    s->found = Found::terminate;
    return;
  }
  if (landing == 0) return;
  s->landing_pad = l.landing_base + landing;
  if (action == 0) {
    s->found = Found::cleanup;
    return;
  }
  bool native = is_native(u->exception_class);
  const std::type_info *thrown = nullptr;
  void *object = nullptr;
  if (native) {
    CxaException *h = header_of(u);
    thrown = h->type;
    object = thrown_object(h);
  }
  bool forced = actions & _UA_FORCE_UNWIND;
  bool cleanup = false;
  const uint8_t *a = l.actions + action - 1;
  for (;;) {
    intptr_t filter = read_sleb(&a);
    const uint8_t *next_at = a;
    intptr_t next = read_sleb(&a);
    if (filter == 0) {
      cleanup = true;
    } else if (!forced && filter > 0) {
      void *adjusted = object;
      if (takes(type_entry(l, (uintptr_t)filter, ctx), thrown, &adjusted)) {
        s->found = Found::handler;
        s->switch_value = (int)filter;
        s->catch_ptr = adjusted;
        return;
      }
    } else if (!forced && filter < 0) {
      if (!throw_list_allows(l, -filter, thrown, object, ctx)) {
        s->found = Found::handler;
        s->switch_value = (int)filter;
        s->throw_list = l.types - filter - 1;
        return;
      }
    }
    if (next == 0) break;
    a = next_at + next;
  }
  // During a forced unwind every landing pad runs as a cleanup.
  if (cleanup || forced) s->found = Found::cleanup;
}

// noexcept let an exception out: it counts as caught, then terminate.
[[noreturn]] void terminate_with(_Unwind_Exception *u) {
  begin_catch(u);
  terminate_now();
}

_Unwind_Reason_Code install(_Unwind_Context *ctx, _Unwind_Exception *u, uintptr_t pad,
                            int switch_value) {
  _Unwind_SetGR(ctx, __builtin_eh_return_data_regno(0), (_Unwind_Ptr)u);
  _Unwind_SetGR(ctx, __builtin_eh_return_data_regno(1), (_Unwind_Ptr)(intptr_t)switch_value);
  _Unwind_SetIP(ctx, pad);
  return _URC_INSTALL_CONTEXT;
}

}  // namespace
}  // namespace xrun::cxx

using namespace xrun::cxx;

extern "C" XRUN_EXPORT _Unwind_Reason_Code __gxx_personality_v0(int version,
                                                                 _Unwind_Action actions,
                                                                 _Unwind_Exception_Class cls,
                                                                 _Unwind_Exception *u,
                                                                 _Unwind_Context *ctx) {
  if (version != 1 || !u || !ctx) return _URC_FATAL_PHASE1_ERROR;
  bool native = is_native(cls);
  // The handler frame of one of our exceptions: the search has done the
  // work already.
  if (actions == (_UA_CLEANUP_PHASE | _UA_HANDLER_FRAME) && native) {
    CxaException *h = header_of(u);
    if (h->switch_value == kSwitchTerminate) terminate_with(u);
    return install(ctx, u, h->landing_pad, h->switch_value);
  }
  const uint8_t *lsda = (const uint8_t *)_Unwind_GetLanguageSpecificData(ctx);
  if (!lsda) return _URC_CONTINUE_UNWIND;
  Search s;
  search(lsda, actions, u, ctx, &s);
  if (actions & _UA_SEARCH_PHASE) {
    if (s.found == Found::nothing || s.found == Found::cleanup) return _URC_CONTINUE_UNWIND;
    if (native) {
      CxaException *h = header_of(u);
      h->switch_value = s.found == Found::terminate ? kSwitchTerminate : s.switch_value;
      h->landing_pad = s.landing_pad;
      h->catch_ptr = s.catch_ptr;
      h->throw_list = s.throw_list;
    }
    return _URC_HANDLER_FOUND;
  }
  if (!(actions & _UA_CLEANUP_PHASE)) return _URC_FATAL_PHASE2_ERROR;
  if (s.found == Found::terminate) terminate_with(u);
  if (actions & _UA_HANDLER_FRAME) {
    // A foreign exception's handler: found again, as nothing was kept.
    if (s.found != Found::handler) terminate_now();
    return install(ctx, u, s.landing_pad, s.switch_value);
  }
  if (s.found == Found::nothing) return _URC_CONTINUE_UNWIND;
  // Frames between the throw and the handler run their cleanups only.
  return install(ctx, u, s.landing_pad, 0);
}
