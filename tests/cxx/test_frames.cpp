/* test_frames.c - frame-based C++ exception handling with hand-built
 * frames (frame_i386.S), state tables and type descriptors: throws through
 * frames with objects to destroy, catches by base class and by pointer,
 * rethrows, the object address of every entry form, broken tables, other
 * host exceptions passing, and the array helpers inside frames. The cases
 * that end the program run one at a time under expect.sh. */
#include <setjmp.h>
#include <stdlib.h>
#include <string.h>
#include <xrun_cxx.h>
#include <xrun_host.h>

#include "frame_kit.h"
#include "xtest.h"

/* ---- tables ---- */
static const TABLE(2) t_two = {_CXX_TABLE_MARKER,
                               2,
                               {ENTRY(SLOT(0), obj_dtor, 1, 8, 0, 0),
                                ENTRY(SLOT(1), obj_dtor, 1, 8, 0, 1)}};
/* an object (state 1), then a try block around the rest (state 2) */
static const TABLE(2) t_obj_try = {_CXX_TABLE_MARKER,
                                   2,
                                   {ENTRY(SLOT(0), obj_dtor, 1, 8, 0, 0),
                                    ENTRY(0, xt_catch, _CXX_KIND_TRY, 0, 0, 1)}};

/* ---- bodies ---- */
/* One object "c1", then a throw of Derived. */
static int body_throw(char *fb, void *arg) {
  (void)arg;
  obj_set(LOCALS(fb), "c1");
  BLOCK(fb)->state = 1;
  xt_throw(&td_derived, &g_exc);
  return -1;
}
/* Two objects "b1" and "b2", then the chain. */
static int body_two(char *fb, void *arg) {
  obj_set(LOCALS(fb), "b1");
  BLOCK(fb)->state = 1;
  obj_set(LOCALS(fb) + 8, "b2");
  BLOCK(fb)->state = 2;
  return run_chain((const struct chain *)arg);
}
/* Object "b1", then a try block around the chain. */
static int body_obj_try(char *fb, void *arg) {
  obj_set(LOCALS(fb), "b1");
  BLOCK(fb)->state = 1;
  BLOCK(fb)->state = 2;
  return run_chain((const struct chain *)arg);
}


static const struct xt_frame_desc s_thrower = {T(t_two), 0, 0, body_throw, 0, 0};
static const struct chain c_thrower = {&s_thrower, 0};
static const struct xt_frame_desc s_two = {T(t_two), 0, 0, body_two, 0, 0};


XT_TEST(throw_through_frames_destroys_in_order_and_catches_by_base) {
  reset();
  struct chain b = {&s_two, &c_thrower};
  XT_EQ(run_caught("4Base", &b), 7);
  XT_STREQ(g_log, "~c1 ~b2 ~b1 catch ~exc ");
  XT_EQ_PTR(g_caught, (char *)&g_exc + 4);
  XT_EQ(g_bad_flag, 0);
  XT_CHECK(__CurrentException()->current == 0);
}

XT_TEST(catch_by_exact_type_and_by_reference_to_const_base) {
  reset();
  XT_EQ(run_caught("7Derived", &c_thrower), 7);
  XT_EQ_PTR(g_caught, &g_exc);
  reset();
  XT_EQ(run_caught("RC4Base", &c_thrower), 7);
  XT_EQ_PTR(g_caught, (char *)&g_exc + 4);
  XT_STREQ(g_log, "~c1 catch ~exc ");
}

/* ---- rethrow ---- */
static int dispatch_rethrow(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  if (!__CatchMatch("7Derived")) return 0;
  say("inner ");
  __ReThrow(0); /* a rethrow statement in the handler */
  return -1;
}
static const struct xt_frame_desc s_obj_rethrow = {T(t_obj_try), 0, 0, body_obj_try, dispatch_rethrow, 0};

XT_TEST(rethrow_goes_on_to_the_outer_frame) {
  reset();
  struct chain b = {&s_obj_rethrow, &c_thrower};
  XT_EQ(run_caught("4Base", &b), 7);
  /* the search goes on in b after its try block, then outwards; the
     exception is destroyed once */
  XT_STREQ(g_log, "~c1 inner ~b1 catch ~exc ");
  XT_EQ_PTR(g_caught, (char *)&g_exc + 4);
}

static int g_inner_looks;
static int dispatch_other(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  ++g_inner_looks;
  say("inner ");
  return __CatchMatch("5Other") ? 1 : 0;
}

XT_TEST(no_clause_takes_it_then_the_next_frame_does) {
  reset();
  static const struct xt_frame_desc s = {T(t_obj_try), 0, 0, body_obj_try, dispatch_other, 0};
  struct chain b = {&s, &c_thrower};
  g_inner_looks = 0;
  XT_EQ(run_caught("7Derived", &b), 7);
  XT_STREQ(g_log, "~c1 inner ~b1 catch ~exc ");
  XT_EQ(g_inner_looks, 1);
}

/* A rethrow from a function with a frame of its own, called by the
   handler: the chain has changed, so the exception is raised again. */
static int body_rethrow_here(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  __ReThrow(0);
  return -1;
}
static const struct xt_frame_desc s_rethrow_here = {T(t_two), 0, 0, body_rethrow_here, 0, 0};
static unsigned g_raised;
static int dispatch_rethrow_in_frame(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  if (!__CatchMatch("7Derived")) return 0;
  say("inner ");
  xt_frame(&s_rethrow_here, 0);
  return -1;
}
static int dispatch_count_raises(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  if (!__CatchMatch("4Base")) return 0;
  g_raised = __CurrentException()->current->raised;
  say("outer ");
  return 9;
}

XT_TEST(rethrow_from_a_registered_frame_raises_again) {
  reset();
  static const struct xt_frame_desc s_inner = {T(t_try), 0, 0, body_try, dispatch_rethrow_in_frame, 0};
  static const struct xt_frame_desc s_outer = {T(t_try), 0, 0, body_try, dispatch_count_raises, 0};
  struct chain inner = {&s_inner, &c_thrower};
  struct chain top = {&s_outer, &inner};
  g_raised = 0;
  XT_EQ(run_chain(&top), 9);
  XT_STREQ(g_log, "~c1 inner outer ~exc ");
  XT_EQ(g_raised, 2);
}

/* ---- a thrown pointer ---- */
static Exc g_pointee;
static Exc *g_thrown_ptr;
static const _cxx_type_descriptor td_derived_ptr = {0, 0, "X0P7Derived:0,X0P4Base:4"};
static int body_throw_ptr(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  g_thrown_ptr = &g_pointee;
  xt_throw(&td_derived_ptr, &g_thrown_ptr);
  return -1;
}
static void *g_base_seen;
static int dispatch_base_ptr_rethrow(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  void **p = (void **)__CatchMatch("P4Base");
  if (!p) return 0;
  g_base_seen = *p;
  say("base ");
  __ReThrow(0);
  return -1;
}

XT_TEST(pointer_caught_as_base_is_adjusted_and_a_rethrow_restores_it) {
  reset();
  static const struct xt_frame_desc s_ptr = {T(t_try), 0, 0, body_throw_ptr, 0, 0};
  static const struct xt_frame_desc s_inner = {T(t_try), 0, 0, body_try, dispatch_base_ptr_rethrow, 0};
  struct chain leaf = {&s_ptr, 0};
  struct chain inner = {&s_inner, &leaf};
  XT_EQ(run_caught("P7Derived", &inner), 7);
  XT_STREQ(g_log, "base catch ");
  XT_EQ_PTR(g_base_seen, (char *)&g_pointee + 4);
  /* the outer clause sees the pointer as it was thrown */
  XT_EQ_PTR(g_caught, &g_thrown_ptr);
  XT_EQ_PTR(g_thrown_ptr, &g_pointee);
}

/* ---- __CatchMatch on its own, against a record made current ---- */
XT_TEST(catch_match_conversions) {
  static const struct {
    const char *list, *clause;
    long result; /* offset of the returned address from the object; -1 none */
  } cases[] = {
      {"7Derived:0,4Base:4", "4Base", 4},
      {"7Derived:0,4Base:4", "R4Base", 4},
      {"7Derived:0,4Base:4", "RV4Base", 4},
      {"7Derived:0,4Base:4", "5Other", -1},
      {"7Derived:0", "P7Derived", -1},       /* a pointer clause, a class thrown */
      {"X0P7Derived:0", "Pv", 0},            /* void * takes an object pointer */
      {"X0PC7Derived:0", "Pv", -1},          /* ... not one to const */
      {"X0PC7Derived:0", "PCv", 0},          /* const void * does */
      {"X0PV7Derived:0", "PVv", 0},
      {"X0P7Derived:0", "PC7Derived", 0},    /* adding const */
      {"A4_i:0", "Pi", 0},                   /* an array, by a pointer to its element */
      {"A4_i:0", "Pc", -1},
      {"i:0", "i", 0},
      {"i:0", "RCi", 0},
      {"i:0", "j", -1},
      {"7Derived:0,4Base:4,5Other:8", "5Other", 8},
  };
  _cxx_exception_record rec;
  char object[16];
  _cxx_type_descriptor td = {0, 0, 0};
  _cxx_thread_record *t = __CurrentException();
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    memset(&rec, 0, sizeof rec);
    td.catchable = cases[i].list;
    rec.type = &td;
    rec.object = object;
    *(char **)object = object + 8; /* a thrown pointer's value */
    t->current = &rec;
    char *got = (char *)__CatchMatch(cases[i].clause);
    long off = got ? got - object : -1;
    if (off != cases[i].result) {
      xt_put(cases[i].list);
      xt_put(" / ");
      xt_put(cases[i].clause);
      xt_put("\n");
    }
    XT_EQ(off, cases[i].result);
  }
  /* a virtual base: the word at the offset, plus the second offset */
  static char vbase[32];
  char *holder[2] = {0, vbase};
  memset(&rec, 0, sizeof rec);
  td.catchable = "7Derived:0,5VBase:4:12";
  rec.type = &td;
  rec.object = holder;
  t->current = &rec;
  XT_EQ_PTR(__CatchMatch("5VBase"), vbase + 12);
  /* X0 with a null pointer: matched, nothing to change */
  char *null_ptr = 0;
  memset(&rec, 0, sizeof rec);
  td.catchable = "X0P7Derived:0,X0P4Base:4";
  rec.type = &td;
  rec.object = &null_ptr;
  t->current = &rec;
  XT_EQ_PTR(__CatchMatch("P4Base"), &null_ptr);
  XT_EQ_PTR(null_ptr, 0);
  XT_EQ(rec.adjusted, 1);
  t->current = 0;
  XT_EQ_PTR(__CatchMatch("i"), 0); /* nothing being handled */
}

/* ---- the object of each entry form ---- */
static Obj g_abs, g_ptr_target, g_vt_target;
static struct {
  long pad[2];
  Obj inner;  /* offset 8 */
  Obj *indirect; /* offset 16 */
} g_holder;
/* objects with a table: its word 12 is the element size */
static const unsigned long g_elem_table[4] = {0, 0, 0, 12};
typedef struct VObj {
  const unsigned long *table;
  Obj o;
} VObj; /* 12 bytes */
static VObj g_varray[3];
/* an object whose eighth virtual function gives an offset */
static long vt_offset(void *self) {
  (void)self;
  return (long)(unsigned long)&g_vt_target - 4;
}
static void (*const g_vtable[8])(void) = {0, 0, 0, 0, 0, 0, 0, (void (*)(void))vt_offset};
static struct {
  void (*const *vt)(void);
} g_vt_object = {g_vtable};
static const long g_pair[2] = {SLOT(1), 2}; /* frame slot 1 holds the array; element 2 */

static void *g_deleted;
static long g_deleted_size;
static void plain_delete(void *p, long size) {
  g_deleted = p;
  g_deleted_size = size;
  say("delete ");
}
static void debug_delete(void *p, const char *file, unsigned long line, long size) {
  g_deleted = p;
  g_deleted_size = size;
  say("ddelete(");
  say(file);
  say(",");
  say_n((long)line);
  say(") ");
}
static Obj g_arr3[3];

/* The array element starts with its table pointer: its destructor
   checks the address instead of a name. */
static void *g_elem_seen;
static void elem_check_dtor(void *p, int flag) {
  (void)flag;
  g_elem_seen = p;
  say("~el ");
}

static const TABLE(9) t_forms = {
    _CXX_TABLE_MARKER,
    9,
    {
        ENTRY(SLOT(0), obj_dtor, 1, 8, 0, 0),                            /* 1 frame slot */
        ENTRY(&g_abs, obj_dtor, 1, 8, _CXX_ENTRY_ABSOLUTE, 1),           /* 2 absolute */
        ENTRY(8, obj_dtor, 1, 8, _CXX_ENTRY_OBJECT_RELATIVE, 2),         /* 3 in the object */
        ENTRY(16, obj_dtor, 1, 8, _CXX_ENTRY_OBJECT_RELATIVE | _CXX_ENTRY_INDIRECT, 3), /* 4 */
        ENTRY(g_pair, elem_check_dtor, 1, 8, _CXX_ENTRY_ARRAY_SLOT, 4),        /* 5 array element */
        ENTRY(SLOT(2), obj_dtor, 1, 8, _CXX_ENTRY_POINTER, 5),          /* 6 through a pointer */
        ENTRY(SLOT(3), plain_delete, _CXX_KIND_NEW_STORAGE, 24, 0, 6),  /* 7 new storage */
        ENTRY(SLOT(4), debug_delete, _CXX_KIND_NEW_STORAGE, 40, _CXX_ENTRY_DEBUG_DELETE, 7),
        ENTRY(&g_arr3, obj_dtor, 3, 8, _CXX_ENTRY_ABSOLUTE, 8),         /* 9 an array of 3 */
    }};
static char g_storage[2][16];
static int body_forms(char *fb, void *arg) {
  (void)arg;
  obj_set(LOCALS(fb), "slot");
  obj_set(&g_abs, "abs");
  obj_set(&g_holder.inner, "rel");
  g_holder.indirect = &g_ptr_target;
  obj_set(&g_ptr_target, "ind");
  for (int i = 0; i < 3; ++i) {
    g_varray[i].table = g_elem_table;
    obj_set(&g_varray[i].o, i == 2 ? "el2" : "elx");
  }
  /* the array slot's element 2 starts at the table word: its name is 4 on */
  *(VObj **)(LOCALS(fb) + 8) = g_varray;
  static Obj pointed;
  obj_set(&pointed, "ptr");
  *(Obj **)(LOCALS(fb) + 16) = &pointed;
  *(void **)(LOCALS(fb) + 24) = g_storage[0];
  *(void **)(LOCALS(fb) + 32) = g_storage[1];
  obj_set(&g_arr3[0], "a0");
  obj_set(&g_arr3[1], "a1");
  obj_set(&g_arr3[2], "a2");
  BLOCK(fb)->state = 9;
  xt_throw(&td_derived, &g_exc);
  return -1;
}
XT_TEST(entry_forms_find_their_objects) {
  reset();
  struct xt_frame_desc s = {T(t_forms), &g_holder, 0, body_forms, 0, 0};
  struct chain c = {&s, 0};
  XT_EQ(run_caught("7Derived", &c), 7);
  XT_STREQ(g_log, "~a2 ~a1 ~a0 ddelete(<unknown>,0) delete ~ptr ~el ~ind ~rel ~abs ~slot catch ~exc ");
  XT_EQ_PTR(g_elem_seen, &g_varray[2]);
  XT_EQ_PTR(g_deleted, g_storage[0]);
  XT_EQ(g_deleted_size, 24);
}

XT_TEST(entry_through_the_virtual_table) {
  reset();
  static const TABLE(1) t = {_CXX_TABLE_MARKER, 1,
                             {ENTRY(4, obj_dtor, 1, 8,
                                    _CXX_ENTRY_OBJECT_RELATIVE | _CXX_ENTRY_VIRTUAL_BASE, 0)}};
  obj_set(&g_vt_target, "vt");
  static const struct xt_frame_desc s = {T(t), &g_vt_object, 0, body_throw, 0, 0};
  struct chain c = {&s, 0};
  /* body_throw sets state 1 */
  XT_EQ(run_caught("7Derived", &c), 7);
  XT_STREQ(g_log, "~vt catch ~exc ");
}

static int body_subobject(char *fb, void *arg) {
  (void)arg;
  obj_set(LOCALS(fb), "slot");
  g_holder.indirect = &g_ptr_target;
  obj_set(&g_ptr_target, "ind");
  BLOCK(fb)->state = 2;
  xt_throw(&td_derived, &g_exc);
  return -1;
}

XT_TEST(subobject_word_stops_the_walk_at_an_indirect_entry) {
  static const TABLE(2) t = {_CXX_TABLE_MARKER,
                             2,
                             {ENTRY(SLOT(0), obj_dtor, 1, 8, 0, 0),
                              ENTRY(16, obj_dtor, 1, 8,
                                    _CXX_ENTRY_OBJECT_RELATIVE | _CXX_ENTRY_INDIRECT, 1)}};
  static const struct xt_frame_desc with = {T(t), &g_holder, 1, body_subobject, 0, 0};
  static const struct xt_frame_desc without = {T(t), &g_holder, 0, body_subobject, 0, 0};
  struct chain c1 = {&with, 0}, c0 = {&without, 0};
  reset();
  XT_EQ(run_caught("7Derived", &c1), 7);
  XT_STREQ(g_log, "catch ~exc ");
  reset();
  XT_EQ(run_caught("7Derived", &c0), 7);
  XT_STREQ(g_log, "~ind ~slot catch ~exc ");
}

/* ---- broken tables are left alone ---- */
static int body_state(char *fb, void *arg) {
  obj_set(LOCALS(fb), "c1");
  obj_set(LOCALS(fb) + 8, "c2");
  BLOCK(fb)->state = (long)arg;
  xt_throw(&td_derived, &g_exc);
  return -1;
}
static int run_state(const _cxx_state_table *t, long state) {
  struct xt_frame_desc s = {t, 0, 0, body_state, 0, 0};
  struct chain leaf = {&s, (const struct chain *)state}; /* the body's arg */
  return run_caught("7Derived", &leaf);
}

XT_TEST(bad_marker_or_state_past_the_table_skips_the_frame) {
  static TABLE(2) bad = {0xBEEFDEAEu, 2,
                         {ENTRY(SLOT(0), obj_dtor, 1, 8, 0, 0), ENTRY(SLOT(0), obj_dtor, 1, 8, 0, 1)}};
  reset();
  XT_EQ(run_state(T(bad), 1), 7);
  XT_STREQ(g_log, "catch ~exc ");
  reset();
  XT_EQ(run_state(T(t_two), 3), 7); /* state 3 of a table with 2 */
  XT_STREQ(g_log, "catch ~exc ");
  reset();
  XT_EQ(run_state(T(t_two), 2), 7); /* a good one runs both */
  XT_STREQ(g_log, "~c2 ~c1 catch ~exc ");
}

/* ---- an exception thrown inside a handler ---- */
static void e2_dtor(void *p, int flag) {
  (void)p;
  (void)flag;
  say("~e2 ");
}
static const _cxx_type_descriptor td_second = {0, e2_dtor, "6Second:0"};
static int g_second;
static int dispatch_throw_again(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  if (!__CatchMatch("7Derived")) return 0;
  say("inner ");
  xt_throw(&td_second, &g_second);
  return -1;
}
static _cxx_exception_record *g_previous;
static int dispatch_second(char *fb, void *arg) {
  (void)fb;
  (void)arg;
  if (!__CatchMatch("6Second")) return 0;
  g_previous = __CurrentException()->current->previous;
  say("outer ");
  return 5;
}

XT_TEST(exception_thrown_in_a_handler_ends_both) {
  reset();
  static const struct xt_frame_desc s_inner = {T(t_try), 0, 0, body_try, dispatch_throw_again, 0};
  static const struct xt_frame_desc s_outer = {T(t_try), 0, 0, body_try, dispatch_second, 0};
  struct chain inner = {&s_inner, &c_thrower};
  struct chain top = {&s_outer, &inner};
  g_previous = 0;
  XT_EQ(run_chain(&top), 5);
  /* the first exception is the second's previous one; the handler's end
     destroys both, the abandoned one after */
  XT_CHECK(g_previous != 0);
  XT_STREQ(g_log, "~c1 inner outer ~e2 ~exc ");
  XT_CHECK(__CurrentException()->current == 0);
}

/* ---- other host exceptions ---- */
static jmp_buf g_jump;
static unsigned long g_other_seen;
static unsigned long other_handler(HostExceptionReport *r, HostRegistration *reg, HostContext *c,
                                   void *d) {
  (void)reg;
  (void)c;
  (void)d;
  if (r->number == 0xE0000042u && !(r->flags & HOST_EH_UNWINDING)) {
    ++g_other_seen;
    say("seen ");
    longjmp(g_jump, 1); /* unwinds the chain: the C++ frames see it */
  }
  return HOST_XCPT_CONTINUE_SEARCH;
}
static int body_raise_other(char *fb, void *arg) {
  (void)arg;
  obj_set(LOCALS(fb), "o1");
  BLOCK(fb)->state = 1;
  HostExceptionReport r = {0xE0000042u, 0, 0, 0, 0, {0}};
  HostRaiseException(&r);
  say("returned ");
  return -1;
}

XT_TEST(other_host_exception_destroys_only_when_unwound) {
  reset();
  static const struct xt_frame_desc s = {T(t_two), 0, 0, body_raise_other, 0, 0};
  static const struct xt_frame_desc s_catcher_all = {T(t_try), 0, 0, body_try, dispatch_clause, 0};
  struct chain leaf = {&s, 0};
  struct chain top = {&s_catcher_all, &leaf};
  HostRegistration reg = {0, other_handler};
  g_other_seen = 0;
  g_clause = "7Derived";
  HostSetExceptionHandler(&reg);
  if (setjmp(g_jump) == 0) run_chain(&top);
  HostUnsetExceptionHandler(&reg);
  /* the search passed the frames (no try block entered, nothing
     destroyed); the jump's unwind destroyed the object */
  XT_STREQ(g_log, "seen ~o1 ");
  XT_EQ(g_other_seen, 1);
}

/* A 0x20000 exception without a record is not a C++ throw. */
static int body_raise_bare(char *fb, void *arg) {
  (void)arg;
  obj_set(LOCALS(fb), "o1");
  BLOCK(fb)->state = 1;
  HostExceptionReport r = {_CXX_EXCEPTION, 0, 0, 0, 0, {0}};
  HostRaiseException(&r); /* nobody handles it: it returns */
  say("returned ");
  BLOCK(fb)->state = 0;
  return 3;
}

XT_TEST(cxx_number_without_a_record_is_passed_on) {
  reset();
  static const struct xt_frame_desc s = {T(t_two), 0, 0, body_raise_bare, 0, 0};
  struct chain leaf = {&s, 0};
  XT_EQ(run_caught("7Derived", &leaf), 3);
  XT_STREQ(g_log, "returned ");
}

/* ---- cases that end the program ---- */
static void say_out(const char *s) {
  unsigned long w;
  HostWrite(1, s, strlen(s), &w);
}
static void term_process(void) {
  say_out(g_log);
  say_out("process-terminate\n");
  _exit(41);
}
static void term_thread(void) {
  say_out(g_log);
  say_out("thread-terminate\n");
  _exit(42);
}
static void unexp_process(void) { say_out("process-unexpected "); }
static void unexp_thread(void) { say_out("thread-unexpected "); }

static void throwing_dtor(void *p, int flag) {
  (void)flag;
  say("~");
  say(((Obj *)p)->name);
  say("(throws) ");
  xt_throw(&td_second, &g_second);
}
static int body_obj_throwing_dtor(char *fb, void *arg) {
  (void)arg;
  obj_set(LOCALS(fb), "t1");
  BLOCK(fb)->state = 1;
  xt_throw(&td_derived, &g_exc);
  return -1;
}

/* A destructor that throws while the frames are cleaned up for another
   exception: terminate, whatever catch clauses wait outside. */
XT_TEST(end_destructor_throws_during_cleanup) {
  static const TABLE(1) t = {_CXX_TABLE_MARKER, 1, {ENTRY(SLOT(0), throwing_dtor, 1, 8, 0, 0)}};
  static const struct xt_frame_desc s = {T(t), 0, 0, body_obj_throwing_dtor, 0, 0};
  struct chain leaf = {&s, 0};
  set_terminate(term_process);
  reset();
  run_caught("7Derived", &leaf);
  say_out("not ended\n");
}

/* No clause anywhere: terminate, the thread's handler before the
   process's. */
XT_TEST(end_uncaught_thread_handler) {
  set_terminate(term_process);
  _set_mt_terminate(term_thread);
  reset();
  run_caught("5Other", &c_thrower);
  say_out("not ended\n");
}

XT_TEST(end_uncaught_process_handler) {
  set_terminate(term_process);
  reset();
  run_caught("5Other", &c_thrower);
  say_out("not ended\n");
}

XT_TEST(end_uncaught_no_handler) {
  reset();
  run_caught("5Other", &c_thrower);
  say_out("not ended\n");
}

/* A rethrow statement with no exception being handled. */
XT_TEST(end_rethrow_with_nothing_handled) {
  set_terminate(term_process);
  reset();
  __ReThrow(0);
  say_out("not ended\n");
}

/* unexpected: the thread's handler before the process's, then terminate. */
XT_TEST(end_unexpected_thread) {
  set_unexpected(unexp_process);
  _set_mt_unexpected(unexp_thread);
  set_terminate(term_process);
  reset();
  unexpected();
}

XT_TEST(end_unexpected_process) {
  set_unexpected(unexp_process);
  set_terminate(term_process);
  reset();
  unexpected();
}

XT_TEST(handler_setters_return_the_previous_one) {
  XT_EQ_PTR(set_terminate(term_process), 0);
  XT_EQ_PTR(set_terminate(term_thread), term_process);
  XT_EQ_PTR(set_terminate(0), term_thread);
  XT_EQ_PTR(_set_mt_terminate(term_thread), 0);
  XT_EQ_PTR(_set_mt_terminate(0), term_thread);
  XT_EQ_PTR(set_unexpected(unexp_process), 0);
  XT_EQ_PTR(set_unexpected(0), unexp_process);
  XT_EQ_PTR(_set_mt_unexpected(unexp_thread), 0);
  XT_EQ_PTR(_set_mt_unexpected(0), unexp_thread);
  _cxx_thread_record *t = __CurrentException();
  XT_CHECK(t != 0);
  XT_EQ_PTR(__CurrentException(), t); /* one record per thread */
}

XT_MAIN
