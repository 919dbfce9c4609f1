/*
 * churn.h - the malloc/free churn kernel of malloc_1t and malloc_4t.
 *
 * A ring of live blocks of mixed small sizes (8..512 bytes); each step
 * frees a randomly chosen block and allocates a new one of a random size
 * in its place. The sequence is deterministic, so both builds do exactly
 * the same work. Each block carries a tag byte at its first and last byte,
 * checked when it is freed: blocks that overlap or are clobbered by the
 * allocator show up as a wrong tag.
 */
#ifndef CHURN_H
#define CHURN_H

#include "bench.h"

#define CHURN_RING 1024u /* live blocks; a power of two */
#define CHURN_MIN 8u
#define CHURN_MAX 512u

typedef struct churn {
  unsigned char *block[CHURN_RING];
  uint16_t size[CHURN_RING];
  unsigned char tag[CHURN_RING];
  uint32_t seed;
  uint32_t iters;
  uint64_t start, end; /* counter at the start and end of the timed loop */
} churn;

static void churn_put(churn *c, uint32_t slot, uint32_t r, unsigned char tag) {
  uint32_t size = CHURN_MIN + (r >> 10) % (CHURN_MAX - CHURN_MIN + 1u);
  unsigned char *p = (unsigned char *)malloc(size);
  if (!p) bench_fail("malloc returned NULL");
  p[0] = tag;
  p[size - 1] = tag;
  c->block[slot] = p;
  c->size[slot] = (uint16_t)size;
  c->tag[slot] = tag;
}

static void churn_take(churn *c, uint32_t slot) {
  unsigned char *p = c->block[slot];
  if (p[0] != c->tag[slot] || p[c->size[slot] - 1u] != c->tag[slot])
    bench_fail("a live block was overwritten (overlapping blocks?)");
  free(p);
}

/* Fills the ring (untimed). */
static void churn_setup(churn *c, uint32_t seed, uint32_t iters) {
  c->seed = seed;
  c->iters = iters;
  for (uint32_t i = 0; i < CHURN_RING; ++i) churn_put(c, i, bench_rand(&c->seed), (unsigned char)i);
}

static void churn_loop(churn *c) {
  c->start = bench_cycles();
  for (uint32_t i = 0; i < c->iters; ++i) {
    uint32_t r = bench_rand(&c->seed);
    uint32_t slot = r & (CHURN_RING - 1u);
    churn_take(c, slot);
    churn_put(c, slot, r, (unsigned char)i);
  }
  c->end = bench_cycles();
}

/* Empties the ring (untimed). */
static void churn_teardown(churn *c) {
  for (uint32_t i = 0; i < CHURN_RING; ++i) churn_take(c, i);
}

#endif
