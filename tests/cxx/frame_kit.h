/* frame_kit.h - hand-built frames of frame-based C++ exception handling
 * for the tests (frame_i386.S): a frame runner with a state block and a
 * try block's catch-dispatch code, table and entry macros, a log of what
 * ran, objects whose destructors log, and a throw of a test type. */
#ifndef FRAME_KIT_H
#define FRAME_KIT_H

#include <string.h>
#include <xrun_cxx.h>
#include <xrun_host.h>

/* A frame: its table, object pointer and subobject word, its body and its
   catch-dispatch callback (frame_i386.S). The body gets `arg`. */
struct xt_frame_desc {
  const _cxx_state_table *table;
  void *object;
  unsigned long subobject;
  int (*body)(char *fb, void *arg);
  int (*dispatch)(char *fb, void *arg);
  int level;
};
extern "C" int xt_frame(const struct xt_frame_desc *desc, void *arg);
extern "C" void xt_catch(void);

/* Frames inside frames: a body that runs the next one of a chain. */
struct chain {
  const struct xt_frame_desc *desc;
  const struct chain *next;
};
static inline int run_chain(const struct chain *c) { return xt_frame(c->desc, (void *)c->next); }

#define BLOCK(fb) ((_cxx_state_block *)((fb)-32))
#define LOCALS(fb) ((fb)-112)
#define SLOT(i) (-112 + 8 * (i)) /* frame offset of local slot i, 8 bytes each */
#define TABLE(n)                 \
  struct {                       \
    unsigned long marker;        \
    long count;                  \
    _cxx_state_entry e[n];       \
  }
#define ENTRY(loc, fn, kind, size, flags, next) \
  { (unsigned long)(loc), (void *)(fn), (kind), (size), (flags), 0, (next) }
#define T(t) ((const _cxx_state_table *)&(t))

/* ---- what ran, in order ---- */
static char g_log[1024];
static inline void say(const char *s) { strcat(g_log, s); }
static inline void say_n(long v) {
  char b[16];
  int i = 15, neg = v < 0;
  unsigned long u = neg ? 0ul - (unsigned long)v : (unsigned long)v;
  b[i] = 0;
  do b[--i] = (char)('0' + u % 10);
  while (u /= 10);
  if (neg) b[--i] = '-';
  say(b + i);
}
static inline void reset(void) { g_log[0] = 0; }

/* ---- objects, exceptions, throws ---- */
typedef struct Obj {
  char name[8];
} Obj;
static int g_bad_flag;
static inline void obj_dtor(void *p, int flag) {
  if (flag != _CXX_DESTROY_ONLY) g_bad_flag = 1;
  say("~");
  say(((Obj *)p)->name);
  say(" ");
}
static inline void obj_set(void *p, const char *name) { strcpy(((Obj *)p)->name, name); }

typedef struct Exc {
  int value;
  int base_part[2];
} Exc;
static inline void exc_dtor(void *p, int flag) {
  (void)p;
  if (flag != _CXX_DESTROY_ONLY) g_bad_flag = 1;
  say("~exc ");
}
/* Derived, with its Base part at offset 4. */
static const _cxx_type_descriptor td_derived = {0, exc_dtor, "7Derived:0,4Base:4"};
static Exc g_exc;

static inline void xt_throw(const _cxx_type_descriptor *td, void *obj) {
  _cxx_exception_record rec;
  memset(&rec, 0, sizeof rec);
  __Throw(&rec, td, obj);
}

/* ---- a frame with a try block whose handler takes g_clause ---- */
static const TABLE(1) t_try = {_CXX_TABLE_MARKER, 1, {ENTRY(0, xt_catch, _CXX_KIND_TRY, 0, 0, 0)}};

/* A try block around the chain. */
static inline int body_try(char *fb, void *arg) {
  BLOCK(fb)->state = 1;
  return run_chain((const struct chain *)arg);
}

static void *g_caught;
static const char *g_clause;
static unsigned g_caught_raises; /* the record's raise count when caught */
static inline int dispatch_clause(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  void *p = __CatchMatch(g_clause);
  if (!p) return 0;
  g_caught = p;
  g_caught_raises = __CurrentException()->current->raised;
  say("catch ");
  return 7;
}
static const struct xt_frame_desc s_catcher = {T(t_try), 0, 0, body_try, dispatch_clause, 0};

/* The catcher around `inner`, catching `clause`. */
static inline int run_caught(const char *clause, const struct chain *inner) {
  g_clause = clause;
  g_caught = 0;
  g_bad_flag = 0;
  struct chain top = {&s_catcher, inner};
  return run_chain(&top);
}

#endif
