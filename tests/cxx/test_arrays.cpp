// test_arrays.cpp - the array helpers (__vec__new2 and kin) with their
// count prefix, the storage they allocate and release, and what they do
// when a constructor or destructor throws: a throw of frame-based code
// (__Throw) inside a hand-built catching frame, and a throw of g++ code.
// Also the object-model helpers against a small stand-in runtime.
#include <stdlib.h>
#include <string.h>
#include <xrun_cxx.h>

#include "frame_kit.h"
#include "xtest.h"

namespace {

// Elements: 12 bytes, their index in the first word.
struct Elem {
  long index;
  long pad[2];
};
static_assert(sizeof(Elem) == 12);

long g_next_index;
long g_throw_at = -1;     // the constructor of this index throws (a frame-based throw)
long g_gxx_throw_at = -1; // ... throws a g++ exception
long g_dtor_throw_at = -1;
bool g_dtor_second_throw;

void elem_ctor(void *p) {
  Elem *e = (Elem *)p;
  long i = g_next_index++;
  if (i == g_throw_at) xt_throw(&td_derived, &g_exc);
  if (i == g_gxx_throw_at) throw 17;
  e->index = i;
  say("+");
  say_n(i);
  say(" ");
}

void elem_dtor(void *p, int flag) {
  Elem *e = (Elem *)p;
  if (flag != _CXX_DESTROY_ONLY) g_bad_flag = 1;
  say("~");
  say_n(e->index);
  say(" ");
  if (e->index == g_dtor_throw_at) {
    if (g_dtor_second_throw) g_dtor_throw_at = e->index - 1;  // the next one throws too
    xt_throw(&td_derived, &g_exc);
  }
}

void elem_copy(void *d, const void *s) {
  long i = ((const Elem *)s)->index;
  if (i == g_throw_at) xt_throw(&td_derived, &g_exc);
  ((Elem *)d)->index = i + 100;
  say("c");
  say_n(i);
  say(" ");
}

void elem_assign(void *d, const void *s) {
  ((Elem *)d)->index = ((const Elem *)s)->index * 2;
  say("=");
  say_n(((const Elem *)s)->index);
  say(" ");
}

// Allocation and deallocation functions that note what they got.
unsigned g_alloc_size;
void *g_alloc_block;
void *counting_alloc(unsigned int size) {
  g_alloc_size = size;
  return g_alloc_block = malloc(size);
}
void *g_freed;
unsigned long g_freed_a, g_freed_b;
void noting_dealloc(void *p, unsigned int size) {
  g_freed = p;
  g_freed_a = size;
  say("free ");
  free(p);
}
void noting_delete(void *p, unsigned long a, unsigned long b) {
  g_freed = p;
  g_freed_a = a;
  g_freed_b = b;
  say("free ");
}

void setup() {
  reset();
  g_next_index = 0;
  g_throw_at = g_gxx_throw_at = g_dtor_throw_at = -1;
  g_dtor_second_throw = false;
  g_bad_flag = 0;
  g_freed = nullptr;
  g_freed_a = g_freed_b = 0;
}

long *prefix(void *first) { return (long *)first - 2; }

// Runs fn in a frame with a try block catching Derived (run_caught).
int body_call(char *, void *arg) {
  ((void (*)())arg)();
  return 1;
}
const xt_frame_desc s_call = {0, 0, 0, body_call, 0, 0};
int run_in_catcher(void (*fn)()) {
  chain c = {&s_call, (const chain *)(void *)fn};
  return run_caught("7Derived", &c);
}

void *g_result;

}  // namespace

XT_TEST(new2_with_destructor_writes_the_prefix) {
  setup();
  Elem *a = (Elem *)__vec__new2(nullptr, 3, 12, elem_ctor, elem_dtor, counting_alloc, noting_dealloc);
  XT_REQUIRE(a != nullptr);
  XT_EQ(g_alloc_size, 44);
  XT_EQ_PTR(a, (char *)g_alloc_block + 8);
  XT_EQ(prefix(a)[0], 3);
  XT_EQ((unsigned long)prefix(a)[1], _CXX_ARRAY_MARKER);
  XT_STREQ(g_log, "+0 +1 +2 ");
  reset();
  __vec__delete2(a, -1, 12, elem_dtor, noting_delete);
  XT_STREQ(g_log, "~2 ~1 ~0 free ");
  XT_EQ_PTR(g_freed, g_alloc_block);
  XT_EQ(g_freed_a, 0);
  XT_EQ(g_freed_b, 0);
  free(g_alloc_block);
  XT_EQ(g_bad_flag, 0);
}

XT_TEST(new2_without_destructor_has_no_prefix) {
  setup();
  Elem *a = (Elem *)__vec__new2(nullptr, 3, 12, elem_ctor, nullptr, counting_alloc, noting_dealloc);
  XT_EQ(g_alloc_size, 36);
  XT_EQ_PTR(a, g_alloc_block);
  XT_EQ(a[2].index, 2);
  free(a);
  // without a constructor the elements are left as they are
  setup();
  a = (Elem *)__vec__new2(nullptr, 2, 12, nullptr, elem_dtor, counting_alloc, noting_dealloc);
  XT_EQ(g_alloc_size, 32);
  XT_EQ(prefix(a)[0], 2);
  XT_STREQ(g_log, "");
  free(g_alloc_block);
}

XT_TEST(new2_in_given_storage_and_odd_counts) {
  setup();
  alignas(8) char storage[8 + 2 * 12];
  Elem *a = (Elem *)__vec__new2(storage, 2, 12, elem_ctor, elem_dtor, counting_alloc, noting_dealloc);
  XT_EQ_PTR(a, storage + 8);
  XT_EQ(prefix(a)[0], 2);
  g_alloc_size = 0;
  a = (Elem *)__vec__new2(storage, 2, 12, elem_ctor, nullptr, counting_alloc, noting_dealloc);
  XT_EQ_PTR(a, storage);
  XT_EQ(g_alloc_size, 0);
  // a negative count gives the storage back unchanged
  XT_EQ_PTR(__vec__new2(storage, -1, 12, elem_ctor, elem_dtor, counting_alloc, noting_dealloc),
            storage);
  XT_EQ_PTR(__vec__new2(nullptr, -5, 12, elem_ctor, elem_dtor, counting_alloc, noting_dealloc),
            nullptr);
  // a size that does not fit the address space is an allocation failure
  g_alloc_size = 0;
  XT_EQ_PTR(__vec__new2(nullptr, 0x10000000, 32, elem_ctor, elem_dtor, counting_alloc,
                        noting_dealloc),
            nullptr);
  XT_EQ(g_alloc_size, 0);
  // a failing allocation function gives null
  XT_EQ_PTR(__vec__new2(nullptr, 2, 12, elem_ctor, elem_dtor,
                        [](unsigned int) -> void * { return nullptr; }, noting_dealloc),
            nullptr);
  XT_STREQ(g_log, "+0 +1 +2 +3 ");
}

XT_TEST(third_of_five_constructors_throws) {
  setup();
  g_throw_at = 2;
  g_result = nullptr;
  XT_EQ(run_in_catcher([] {
          g_result = __vec__new2(nullptr, 5, 12, elem_ctor, elem_dtor, counting_alloc,
                                 noting_dealloc);
        }),
        7);
  // built ones destroyed last first, the block released with its size,
  // then the handler
  XT_STREQ(g_log, "+0 +1 ~1 ~0 free catch ~exc ");
  // the helper's catch-all let the search go on: no second raise
  XT_EQ(g_caught_raises, 1);
  XT_EQ(g_alloc_size, 68);
  XT_EQ_PTR(g_freed, g_alloc_block);
  XT_EQ(g_freed_a, 68);
  XT_EQ_PTR(g_result, nullptr);
}

XT_TEST(gxx_exception_from_a_constructor) {
  setup();
  g_gxx_throw_at = 2;
  int caught = 0;
  try {
    __vec__new2(nullptr, 4, 12, elem_ctor, elem_dtor, counting_alloc, noting_dealloc);
  } catch (int v) {
    caught = v;
  }
  XT_EQ(caught, 17);
  XT_STREQ(g_log, "+0 +1 ~1 ~0 free ");
  XT_EQ_PTR(g_freed, g_alloc_block);
  // the guarded frame is off the handler chain again
  HostRegistration *head = (HostRegistration *)HostCurrentTib()->exc_chain;
  XT_CHECK(head == (HostRegistration *)HOST_END_OF_CHAIN || (char *)head > (char *)&caught);
}

XT_TEST(place_writes_the_prefix_even_for_none) {
  setup();
  alignas(8) char storage[8 + 3 * 12];
  memset(storage, 0x55, sizeof storage);
  char *r = (char *)__vec__new__place(storage, 0, 12, elem_ctor, elem_dtor);
  XT_EQ_PTR(r, storage + 8);
  XT_EQ(prefix(r)[0], 0);
  XT_EQ((unsigned long)prefix(r)[1], _CXX_ARRAY_MARKER);
  XT_STREQ(g_log, "");
  r = (char *)__vec__new__place(storage, 3, 12, elem_ctor, nullptr);
  XT_EQ(prefix(r)[0], 3);
  XT_STREQ(g_log, "+0 +1 +2 ");
  XT_EQ_PTR(__vec__new__place(nullptr, 3, 12, elem_ctor, elem_dtor), nullptr);
  // a throwing constructor: the built ones go, nothing is released
  setup();
  g_throw_at = 1;
  XT_EQ(run_in_catcher([] {
          alignas(8) static char s[8 + 3 * 12];
          __vec__new__place(s, 3, 12, elem_ctor, elem_dtor);
        }),
        7);
  XT_STREQ(g_log, "+0 ~0 catch ~exc ");
}

XT_TEST(delete2_counts_and_markers) {
  setup();
  alignas(8) char storage[8 + 4 * 12];
  Elem *a = (Elem *)__vec__new__place(storage, 4, 12, elem_ctor, elem_dtor);
  reset();
  // a known count: last to first, nothing released
  __vec__delete2(a, 4, 12, elem_dtor, noting_delete);
  XT_STREQ(g_log, "~3 ~2 ~1 ~0 ");
  XT_EQ_PTR(g_freed, nullptr);
  // a broken marker: nothing at all
  reset();
  prefix(a)[1] = 0x1010BEEE;
  __vec__delete2(a, -1, 12, elem_dtor, noting_delete);
  XT_STREQ(g_log, "");
  XT_EQ_PTR(g_freed, nullptr);
  // null: nothing
  __vec__delete2(nullptr, -1, 12, elem_dtor, noting_delete);
  XT_STREQ(g_log, "");
  // the debugging form hands file and line to its function
  prefix(a)[1] = (long)_CXX_ARRAY_MARKER;
  __vec__debug__delete2(a, "f.cpp", 12, -1, 12, elem_dtor, noting_delete);
  XT_STREQ(g_log, "~3 ~2 ~1 ~0 free ");
  XT_EQ_PTR(g_freed, storage);
  XT_STREQ((const char *)g_freed_a, "f.cpp");
  XT_EQ(g_freed_b, 12);
}

XT_TEST(delete2_destructor_throws_others_still_run) {
  setup();
  alignas(8) static char storage[8 + 4 * 12];
  __vec__new__place(storage, 4, 12, elem_ctor, elem_dtor);
  reset();
  g_dtor_throw_at = 2;
  XT_EQ(run_in_catcher([] { __vec__delete2(storage + 8, -1, 12, elem_dtor, noting_delete); }), 7);
  XT_STREQ(g_log, "~3 ~2 ~1 ~0 free catch ~exc ");
  XT_EQ_PTR(g_freed, storage);
}

XT_TEST(end_delete2_second_destructor_throw_terminates) {
  setup();
  alignas(8) static char storage[8 + 4 * 12];
  __vec__new__place(storage, 4, 12, elem_ctor, elem_dtor);
  reset();
  g_dtor_throw_at = 2;
  g_dtor_second_throw = true;
  set_terminate([] {
    say("terminate");
    xt_put(g_log);
    _exit(44);
  });
  run_in_catcher([] { __vec__delete2(storage + 8, -1, 12, elem_dtor, noting_delete); });
}

XT_TEST(copy_and_assign) {
  setup();
  Elem src[3] = {{0, {}}, {1, {}}, {2, {}}}, dst[3] = {};
  XT_EQ_PTR(__vec__copy(dst, src, 3, 12, elem_copy, elem_dtor), dst);
  XT_EQ(dst[2].index, 102);
  XT_STREQ(g_log, "c0 c1 c2 ");
  reset();
  XT_EQ_PTR(__vec__assign(dst, src, 3, 12, elem_assign), dst);
  XT_STREQ(g_log, "=0 =1 =2 ");
  XT_EQ(dst[2].index, 4);
  // a copy constructor that throws: the destination's built ones go
  setup();
  g_throw_at = 2;
  XT_EQ(run_in_catcher([] {
          static Elem s[4] = {{0, {}}, {1, {}}, {2, {}}, {3, {}}}, d[4];
          __vec__copy(d, s, 4, 12, elem_copy, elem_dtor);
        }),
        7);
  XT_STREQ(g_log, "c0 c1 ~101 ~100 catch ~exc ");
}

// ---- object-model helpers, against a stand-in runtime ----
namespace {

char g_neb_heap[4][64];
int g_neb_used;
void *neb_alloc_fn(unsigned int size) {
  say("nalloc");
  say_n((long)size);
  say(" ");
  return g_neb_used < 4 && size <= 64 ? g_neb_heap[g_neb_used++] : nullptr;
}
void neb_free_fn(void *p) {
  (void)p;
  say("nfree ");
}
void neb_prepare_fn(void *cls, void *element) {
  say("prep(");
  say((const char *)cls);
  say(",");
  say_n(((char *)element - g_neb_heap[3]) / 12);
  say(") ");
}
unsigned long neb_size_fn(void *cls) { return strlen((const char *)cls) * 4; }
unsigned long neb_align_fn(void *cls) { return ((const char *)cls)[0] == 'B' ? 16 : 4; }

}  // namespace

void *(*__neb_allocate)(unsigned int) = neb_alloc_fn;
void (*__neb_free)(void *) = neb_free_fn;
void (*__neb_root_class[80])();
void (*__neb_object_table[8])();

XT_TEST(neb_allocation_and_arrays) {
  setup();
  __neb_root_class[128 / 4] = (void (*)())neb_prepare_fn;
  void *p = __neb_operator_new(nullptr, 0);
  XT_EQ_PTR(p, g_neb_heap[0]);
  XT_EQ_PTR(__neb_operator_new_debug(nullptr, 10, "f", 1), g_neb_heap[1]);
  XT_EQ_PTR(__neb_operator_new_place(nullptr, 10, g_neb_heap[2]), g_neb_heap[2]);
  __neb_operator_delete((NEBObject *)p);
  __neb_operator_delete(nullptr);
  XT_STREQ(g_log, "nalloc1 nalloc10 nfree ");
  reset();
  // the runtime's step comes before each element's constructor
  char *first = (char *)__vec__new__neb(g_neb_heap[3], 2, 12, elem_ctor, elem_dtor, (void *)"K");
  XT_EQ_PTR(first, g_neb_heap[3] + 8);
  XT_EQ(prefix(first)[0], 2);
  XT_STREQ(g_log, "prep(K,0) +0 prep(K,1) +1 ");
  reset();
  first = (char *)__vec__new__place__neb(g_neb_heap[3], 2, 12, elem_ctor, elem_dtor, (void *)"K");
  XT_EQ_PTR(first, g_neb_heap[3]);
  XT_STREQ(g_log, "prep(K,0) +2 prep(K,1) +3 ");
}

XT_TEST(neb_embedded_layout) {
  __neb_root_class[284 / 4] = (void (*)())neb_align_fn;
  __neb_root_class[52 / 4] = (void (*)())neb_size_fn;
  static void *cls_a = (void *)"AAA";  // size 12, alignment 4
  static void *cls_b = (void *)"Bb";   // size 8, alignment 16
  _cxx_embedded_entry entries[] = {{&cls_a, 2, 20}, {&cls_b, 1, 24}, {nullptr, 0, 0}};
  _cxx_embedded d = {0, 30, 0x80000004u, entries};
  __compute_embedded(&d);
  // A at 32 (30 rounded to 4) for 2 x 12, B at 64 (56 rounded to 16)
  XT_EQ(entries[0].count, 32);
  XT_EQ(entries[1].count, 64);
  XT_EQ(d.size, 72);
  XT_EQ(d.alignment, 16);
  // computed once: a second call changes nothing
  entries[0].count = 99;
  __compute_embedded(&d);
  XT_EQ(entries[0].count, 99);
  entries[0].count = 32;
  char object[80] = {};
  XT_EQ_PTR(__setup_embedded(object, entries), object);
  XT_EQ_PTR(*(char **)(object + 20), object + 32);
  XT_EQ_PTR(*(char **)(object + 24), object + 64);
}

namespace {
void *g_rel_a, *g_rel_b;
unsigned long g_rel_m;
void release3(void *a, void *b, unsigned long m) {
  g_rel_a = a;
  g_rel_b = b;
  g_rel_m = m;
}
}  // namespace

XT_TEST(neb_delete_object) {
  static const unsigned long table[4] = {0, 0, 0, 77};
  struct {
    const unsigned long *t;
  } obj = {table};
  __deleteNebObject(&obj, (void (*)())release3, 1);
  XT_EQ_PTR(g_rel_a, nullptr);
  XT_EQ_PTR(g_rel_b, &obj);
  XT_EQ(g_rel_m, 77);
  __deleteNebObject(&obj, (void (*)())release3, 0);
  XT_EQ_PTR(g_rel_a, &obj);
  XT_EQ((unsigned long)g_rel_b, 77);
  g_rel_a = (void *)1;
  __deleteNebObject(nullptr, (void (*)())release3, 0);
  XT_EQ_PTR(g_rel_a, (void *)1);
  __wDestructNEBBase();
}

XT_MAIN
