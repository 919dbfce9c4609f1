/* test_aligned.c - posix_memalign and aligned_alloc: aligned addresses
   whose blocks free, realloc and _msize treat like any other, the cut-off
   front and tail going back to the heap; the errors. */
#include <errno.h>
#include <malloc.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "xtest.h"

static unsigned char g_arena[256 * 1024] __attribute__((aligned(16)));

/* A heap of its own made the default, so that its figures show every
   byte the aligned calls take and give back. */
static Heap_t own_heap(void) {
  Heap_t h = _ucreate(g_arena, sizeof g_arena, 0, _HEAP_REGULAR, NULL, NULL);
  XT_CHECK(h != NULL);
  _udefault(h);
  return h;
}

static size_t used(Heap_t h) {
  struct _heap_stats st;
  XT_EQ(_ustats(h, &st), 0);
  return st.used;
}

static size_t largest_free(Heap_t h) {
  struct _heap_stats st;
  XT_EQ(_ustats(h, &st), 0);
  return st.max_free;
}

XT_TEST(aligned_blocks_are_ordinary) {
  Heap_t old = _udefault(NULL);
  Heap_t h = own_heap();
  size_t empty_free = largest_free(h);
  static const struct {
    size_t align, n;
  } cases[] = {{16, 1}, {32, 1}, {32, 100}, {64, 17}, {128, 4096}, {4096, 10},
               {4096, 5000}, {8, 3}, {256, 256}, {65536, 40}};
  void *p[sizeof cases / sizeof cases[0]];
  size_t expect_used = 0;
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    XT_EQ(posix_memalign(&p[i], cases[i].align, cases[i].n), 0);
    XT_CHECK(p[i] != NULL);
    XT_EQ((uintptr_t)p[i] % cases[i].align, 0u);
    XT_EQ(_msize(p[i]), cases[i].n);
    XT_CHECK(_mheap(p[i]) == h);
    memset(p[i], 0x5A, cases[i].n);
    /* Only the block itself stays in use: front and tail went back. */
    expect_used += (cases[i].n + 31) & ~(size_t)15;
    XT_EQ(used(h), expect_used);
    XT_EQ(_uheapchk(h), _HEAPOK);
  }
  /* realloc keeps the contents (moving the block when it grows). */
  void *q = realloc(p[4], 9000);
  XT_CHECK(q != NULL);
  for (unsigned k = 0; k < 4096; ++k) XT_EQ(((unsigned char *)q)[k], 0x5A);
  p[4] = q;
  XT_EQ(_uheapchk(h), _HEAPOK);
  /* Freed in an order unlike the allocation's, everything merges back. */
  for (unsigned i = 0; i < sizeof p / sizeof p[0]; i += 2) free(p[i]);
  for (unsigned i = 1; i < sizeof p / sizeof p[0]; i += 2) free(p[i]);
  XT_EQ(used(h), 0u);
  XT_EQ(largest_free(h), empty_free);
  XT_EQ(_uheapchk(h), _HEAPOK);
  _udefault(old);
}

XT_TEST(aligned_alloc_in_runtime_heap) {
  /* Mixed with ordinary blocks of the runtime heap (its thread cache
     included) and freed in turn. */
  void *keep[64];
  for (int round = 0; round < 64; ++round) {
    size_t align = (size_t)1 << (4 + round % 9);
    void *a = aligned_alloc(align, 24 + round * 7);
    void *m = malloc(24 + round);
    XT_CHECK(a && m);
    XT_EQ((uintptr_t)a % align, 0u);
    XT_EQ(_msize(a), (size_t)(24 + round * 7));
    memset(a, round, 24 + round * 7);
    free(m);
    keep[round] = a;
  }
  XT_EQ(_heapchk(), _HEAPOK);
  for (int round = 0; round < 64; ++round) {
    const unsigned char *b = keep[round];
    XT_EQ(b[0], (unsigned char)round);
    XT_EQ(b[24 + round * 7 - 1], (unsigned char)round);
    free(keep[round]);
  }
  XT_EQ(_heapchk(), _HEAPOK);
}

XT_TEST(aligned_errors) {
  void *p = (void *)1;
  static const size_t bad[] = {0, 1, 2, 3, 12, 24, 48, 100};
  for (unsigned i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    errno = 0;
    XT_EQ(posix_memalign(&p, bad[i], 10), EINVAL);
    XT_CHECK(p == (void *)1);
    XT_EQ(errno, 0);
  }
  static const size_t bad_c11[] = {0, 3, 12, 24, 100};
  for (unsigned i = 0; i < sizeof bad_c11 / sizeof bad_c11[0]; ++i) {
    errno = 0;
    XT_CHECK(aligned_alloc(bad_c11[i], 10) == NULL);
    XT_EQ(errno, EINVAL);
  }
  /* Alignments 1 and 2 are met by any block. */
  void *a = aligned_alloc(1, 5);
  XT_CHECK(a != NULL);
  free(a);
  /* Too large: ENOMEM, nothing stored. */
  XT_EQ(posix_memalign(&p, 64, (size_t)-40), ENOMEM);
  XT_EQ(posix_memalign(&p, (size_t)1 << 31, (size_t)1 << 31), ENOMEM);
  XT_CHECK(p == (void *)1);
  errno = 0;
  XT_CHECK(aligned_alloc(4096, (size_t)-100) == NULL);
  XT_EQ(errno, ENOMEM);
  /* Size 0: null, as malloc(0) gives. */
  XT_EQ(posix_memalign(&p, 64, 0), 0);
  XT_CHECK(p == NULL);
  XT_EQ(_heapchk(), _HEAPOK);
}

XT_MAIN
