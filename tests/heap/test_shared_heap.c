/*
 * test_shared_heap.c - one shared heap used by two processes at once.
 *
 *   test_shared_heap create NAME   makes named shared memory and a shared
 *                                  heap on it, prints READY, waits for the
 *                                  other process and checks its work
 *   test_shared_heap open NAME     maps the same memory, opens the heap,
 *                                  uses it, and tells the creator it is done
 *
 * run_shared_heap.sh starts the two. The heap's handle is the start of the
 * shared memory; a mailbox in the last 256 bytes carries the addresses the
 * processes hand each other. Both churn the heap at the same time, so its
 * lock is contended across the processes.
 */
#include <malloc.h>
#include <stdint.h>
#include <string.h>
#include <xrun_host.h>

#include "xtest.h"

#define SHM_SIZE (256u * 1024u)
#define MAILBOX_SIZE 256u
#define MAILBOX_MAGIC 0x4D41494Cu
#define BLOCK_SIZE 1000u
#define BLOCK_SEED 0x1234u
#define OPENER_SEED 0x77u  /* what the opener writes into the second half */
#define LEFT_SIZE 777u
#define LEFT_SEED 0x4321u

typedef struct {
  uint32_t magic;
  Heap_t heap;
  char *block;               /* the creator's block */
  volatile int opened;       /* the opener has called _uopen */
  char *left;                /* a block the opener leaves allocated */
  int opener_errors;
} mailbox;

static const char *g_name;

static uint32_t block_size(uint32_t n) { return (n + 31) & ~15u; }

static unsigned char pattern_byte(uint32_t seed, uint32_t i) {
  return (unsigned char)(seed + i * 131u + (i >> 8) * 7u);
}

static void fill(void *p, uint32_t n, uint32_t seed) {
  for (uint32_t i = 0; i < n; ++i) ((unsigned char *)p)[i] = pattern_byte(seed, i);
}

static int intact(const void *p, uint32_t n, uint32_t seed) {
  for (uint32_t i = 0; i < n; ++i)
    if (((const unsigned char *)p)[i] != pattern_byte(seed, i)) return 0;
  return 1;
}

static uint32_t next_rand(uint32_t *state) {
  uint32_t x = *state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return *state = x;
}

static mailbox *mailbox_of(void *mem) {
  return (mailbox *)((char *)mem + SHM_SIZE - MAILBOX_SIZE);
}

/* NAME-done: the event the opener posts when it has finished. */
static const char *event_name(void) {
  static char buf[64];
  size_t n = strlen(g_name);
  if (n > sizeof buf - 6) n = sizeof buf - 6;
  memcpy(buf, g_name, n);
  memcpy(buf + n, "-done", 6);
  return buf;
}

/* Allocates, fills, checks and frees blocks of h at random; the number of
   blocks found damaged or not allocated. */
static int churn(Heap_t h, uint32_t seed, int ops) {
  enum { SLOTS = 16 };
  char *p[SLOTS] = {0};
  uint32_t n[SLOTS], s[SLOTS];
  int errors = 0;
  uint32_t rng = seed;
  for (int op = 0; op < ops; ++op) {
    int i = (int)(next_rand(&rng) % SLOTS);
    if (p[i]) {
      if (_mheap(p[i]) != h || _msize(p[i]) != n[i] || !intact(p[i], n[i], s[i])) ++errors;
      free(p[i]);
      p[i] = NULL;
    } else {
      n[i] = 1 + next_rand(&rng) % 2000;
      s[i] = next_rand(&rng);
      p[i] = (char *)_umalloc(h, n[i]);
      if (!p[i]) {
        ++errors;
        continue;
      }
      fill(p[i], n[i], s[i]);
    }
  }
  for (int i = 0; i < SLOTS; ++i) {
    if (!p[i]) continue;
    if (!intact(p[i], n[i], s[i])) ++errors;
    free(p[i]);
  }
  return errors;
}

XT_TEST(create) {
  void *mem = NULL;
  XT_REQUIRE(HostAllocSharedMem(&mem, g_name, SHM_SIZE,
                                HOST_PAG_COMMIT | HOST_PAG_READ | HOST_PAG_WRITE) == HOST_OK);
  Heap_t h = _ucreate(mem, SHM_SIZE - MAILBOX_SIZE, _BLOCK_CLEAN, _HEAP_SHARED | _HEAP_REGULAR,
                      NULL, NULL);
  XT_EQ_PTR(h, mem);
  if (!h) {
    HostFreeMem(mem);
    return;
  }
  struct _heap_stats st;
  XT_EQ(_ustats(h, &st), 0);
  XT_EQ(st.shared, 1);
  XT_EQ(st.tiled, 0);
  const uint32_t provided = ((SHM_SIZE - MAILBOX_SIZE - 256) & ~15u) - 16;
  XT_EQ(st.provided, provided);

  char *block = (char *)_umalloc(h, BLOCK_SIZE);
  XT_REQUIRE(block != NULL);
  fill(block, BLOCK_SIZE, BLOCK_SEED);
  mailbox *mb = mailbox_of(mem);
  mb->heap = h;
  mb->block = block;
  __atomic_store_n(&mb->magic, MAILBOX_MAGIC, __ATOMIC_RELEASE);

  HEVENT done = 0;
  XT_REQUIRE(HostCreateEvent(event_name(), &done, 0, 0) == HOST_OK);
  unsigned long w;
  HostWrite(1, "READY\n", 6, &w);

  /* Churn together with the opener once it has the heap open. */
  for (int i = 0; i < 30000 && !__atomic_load_n(&mb->opened, __ATOMIC_ACQUIRE); ++i) HostSleep(1);
  XT_CHECK(mb->opened);
  XT_EQ(churn(h, 0xC0DEu, 20000), 0);

  XT_EQ(HostWaitEvent(done, 30000), HOST_OK);
  HostCloseEvent(done);

  /* What the opener did is visible here, and the heap adds up. */
  XT_EQ(mb->opener_errors, 0);
  XT_CHECK(intact(block, BLOCK_SIZE / 2, BLOCK_SEED));
  XT_CHECK(intact(block + BLOCK_SIZE / 2, BLOCK_SIZE / 2, OPENER_SEED));
  char *left = mb->left;
  XT_REQUIRE(left != NULL);
  XT_EQ_PTR(_mheap(left), h);
  XT_EQ(_msize(left), LEFT_SIZE);
  XT_CHECK(intact(left, LEFT_SIZE, LEFT_SEED));
  XT_EQ(_ustats(h, &st), 0);
  XT_EQ(st.used, block_size(BLOCK_SIZE) + block_size(LEFT_SIZE));
  free(left);
  free(block);
  XT_EQ(_ustats(h, &st), 0);
  XT_EQ(st.used, 0);
  XT_EQ(st.max_free, provided);  /* everything merged back into one block */
  XT_EQ(_udestroy(h, 0), 0);
  XT_EQ(HostFreeMem(mem), HOST_OK);
}

XT_TEST(open) {
  void *mem = NULL;
  XT_REQUIRE(HostGetNamedSharedMem(&mem, g_name, HOST_PAG_READ | HOST_PAG_WRITE) == HOST_OK);
  mailbox *mb = mailbox_of(mem);
  XT_REQUIRE(__atomic_load_n(&mb->magic, __ATOMIC_ACQUIRE) == MAILBOX_MAGIC);
  Heap_t h = mb->heap;
  XT_EQ_PTR(h, mem);  /* mapped at the creator's address */
  XT_REQUIRE(_uopen(h) == 0);
  struct _heap_stats st;
  XT_EQ(_ustats(h, &st), 0);
  XT_EQ(st.shared, 1);

  char *block = mb->block;
  XT_EQ_PTR(_mheap(block), h);
  XT_EQ(_msize(block), BLOCK_SIZE);
  XT_CHECK(intact(block, BLOCK_SIZE, BLOCK_SEED));

  __atomic_store_n(&mb->opened, 1, __ATOMIC_RELEASE);
  int errors = churn(h, 0xFEEDu, 20000);
  XT_EQ(errors, 0);

  fill(block + BLOCK_SIZE / 2, BLOCK_SIZE / 2, OPENER_SEED);
  char *left = (char *)_umalloc(h, LEFT_SIZE);
  XT_CHECK(left != NULL);
  if (left) fill(left, LEFT_SIZE, LEFT_SEED);
  mb->left = left;
  mb->opener_errors = errors;
  /* Closed before the creator hears of it: it destroys the heap then. */
  XT_EQ(_uclose(h), 0);

  HEVENT done = 0;
  XT_REQUIRE(HostOpenEvent(event_name(), &done) == HOST_OK);
  XT_EQ(HostPostEvent(done), HOST_OK);
  HostCloseEvent(done);
  XT_EQ(HostFreeMem(mem), HOST_OK);
}

int main(int argc, char **argv) {
  if (argc != 3) {
    xt_put("usage: test_shared_heap create|open NAME\n");
    return 2;
  }
  g_name = argv[2];
  return xt_run(2, argv);  /* runs the case the role names */
}
