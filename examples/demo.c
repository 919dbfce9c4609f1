/* demo.c - a first look at xrunlib.
 *
 * Starts four threads with _beginthread. Each one allocates from the
 * runtime heap (malloc) and from a user heap that main built with _ucreate
 * on memory of its own, sets its own errno and _threadstore() word, and
 * reports what it sees. The output is written through the host's handle
 * output (the formatted-output functions come later).
 */
#include <errno.h>
#include <malloc.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include <xrun.h>
#include <xrun_host.h>

#define THREADS 4

static _lock_record out_lock;      /* keeps the threads' lines whole */
static Heap_t user_heap;
static volatile int arrived, finished;
static char user_memory[64 * 1024];

static void put(char **at, const char *s) {
  while (*s) *(*at)++ = *s++;
}

static void put_num(char **at, unsigned long v, int base) {
  char digits[16];
  int n = 0;
  do digits[n++] = "0123456789abcdef"[v % (unsigned)base], v /= (unsigned)base; while (v);
  if (base == 16) put(at, "0x");
  while (n) *(*at)++ = digits[--n];
}

static void say(const char *line) {
  unsigned long w;
  _RequestSem(&out_lock, -1);
  HostWrite(1, line, strlen(line), &w);
  _ReleaseSem(&out_lock);
}

static void worker(void *arg) {
  int n = (int)(long)arg;
  char line[200], *at = line;
  char *from_runtime = malloc(100 + n);
  char *from_user = _umalloc(user_heap, 200 + n);

  errno = 100 + n;                    /* this thread's own errno */
  *_threadstore() = from_user;        /* and its own thread word */

  put(&at, "thread ");
  put_num(&at, *__threadid(), 10);
  put(&at, ": errno ");
  put_num(&at, (unsigned long)errno, 10);
  put(&at, " at ");
  put_num(&at, (unsigned long)&errno, 16);
  put(&at, ", malloc ");
  put_num(&at, _msize(from_runtime), 10);
  put(&at, " bytes in the runtime heap, ");
  put_num(&at, _msize(from_user), 10);
  put(&at, " in the user heap (");
  put(&at, _mheap(from_user) == user_heap ? "found" : "lost");
  put(&at, "), _threadstore ");
  put(&at, *_threadstore() == from_user ? "kept" : "lost");
  put(&at, "\n");
  *at = 0;
  say(line);

  /* Stay alive until every thread has reported, so that all the blocks
     shown coexist. */
  __atomic_add_fetch(&arrived, 1, __ATOMIC_SEQ_CST);
  while (arrived < THREADS) HostSleep(1);
  free(from_user);                    /* free finds the block's own heap */
  free(from_runtime);
  __atomic_add_fetch(&finished, 1, __ATOMIC_SEQ_CST);
}

int main(void) {
  HEVENT ev;
  struct _heap_stats st;
  char line[160], *at = line;
  int i;

  HostCreateEvent(0, &ev, 0, 0);
  out_lock.count = -1;
  out_lock.event = ev;
  user_heap = _ucreate(user_memory, sizeof user_memory, !_BLOCK_CLEAN, _HEAP_REGULAR, 0, 0);
  if (!user_heap) return 1;

  say("xrunlib demo: four threads, two heaps\n");
  errno = 0;
  for (i = 0; i < THREADS; ++i)
    if (_beginthread(worker, 0, 64 * 1024, (void *)(long)i) == -1) return 2;
  while (finished < THREADS) HostSleep(1);

  _ustats(user_heap, &st);
  put(&at, "main: errno still ");
  put_num(&at, (unsigned long)errno, 10);
  put(&at, "; user heap ");
  put_num(&at, st.provided, 10);
  put(&at, " bytes, ");
  put_num(&at, st.used, 10);
  put(&at, " in use, largest free block ");
  put_num(&at, st.max_free, 10);
  put(&at, "\n");
  *at = 0;
  say(line);
  return _udestroy(user_heap, 0);
}
