/* demo.c - a first look at xrunlib.
 *
 * Starts four threads with _beginthread. Each one allocates from the
 * runtime heap (malloc) and from a user heap that main built with _ucreate
 * on memory of its own, keeps its own errno and _threadstore() word, and
 * reports on stdout with printf; the stream's lock keeps each line whole.
 * main then sorts some words, writes them to a file and reads them back,
 * and shows a few numbers the way the formatting engine prints them.
 */
#include <errno.h>
#include <malloc.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xrun.h>
#include <xrun_host.h>

#define THREADS 4

static Heap_t user_heap;
static volatile int arrived, finished;
static char user_memory[64 * 1024];

static void worker(void *arg) {
  int n = (int)(long)arg;
  char *from_runtime = malloc(100 + n);
  char *from_user = _umalloc(user_heap, 200 + n);

  errno = 100 + n;                    /* this thread's own errno */
  *_threadstore() = from_user;        /* and its own thread word */
  printf("thread %lu: errno %d at %p, %u bytes in the runtime heap, %u in the user heap "
         "(%s), _threadstore %s\n",
         (unsigned long)*__threadid(), errno, (void *)&errno, (unsigned)_msize(from_runtime),
         (unsigned)_msize(from_user), _mheap(from_user) == user_heap ? "found" : "lost",
         *_threadstore() == from_user ? "kept" : "lost");

  /* Stay alive until every thread has reported, so that all the blocks
     shown coexist. */
  __atomic_add_fetch(&arrived, 1, __ATOMIC_SEQ_CST);
  while (arrived < THREADS) HostSleep(1);
  free(from_user);                    /* free finds the block's own heap */
  free(from_runtime);
  __atomic_add_fetch(&finished, 1, __ATOMIC_SEQ_CST);
}

static int by_text(const void *a, const void *b) {
  return strcmp(*(const char *const *)a, *(const char *const *)b);
}

int main(void) {
  static const char *words[] = {"stream", "heap", "locale", "thread", "module", "format"};
  enum { NWORDS = sizeof words / sizeof words[0] };
  struct _heap_stats st;
  char line[64];
  FILE *f;
  int i;

  user_heap = _ucreate(user_memory, sizeof user_memory, !_BLOCK_CLEAN, _HEAP_REGULAR, 0, 0);
  if (!user_heap) return 1;

  printf("xrunlib demo: four threads, two heaps\n");
  errno = 0;
  for (i = 0; i < THREADS; ++i)
    if (_beginthread(worker, 0, 64 * 1024, (void *)(long)i) == -1) return 2;
  while (finished < THREADS) HostSleep(1);

  _ustats(user_heap, &st);
  printf("main: errno still %d; user heap %lu bytes, %lu in use, largest free block %lu\n",
         errno, (unsigned long)st.provided, (unsigned long)st.used, (unsigned long)st.max_free);

  qsort(words, NWORDS, sizeof words[0], by_text);
  f = fopen("xrunlib-demo.txt", "w+");
  if (!f) {
    perror("xrunlib-demo.txt");
    return 3;
  }
  for (i = 0; i < NWORDS; ++i) fprintf(f, "%d. %s\n", i + 1, words[i]);
  rewind(f);
  printf("sorted, written to a file and read back:");
  while (fgets(line, sizeof line, f)) {
    line[strcspn(line, "\n")] = 0;
    printf(" [%s]", line);
  }
  printf("\n");
  fclose(f);
  HostForceDelete("xrunlib-demo.txt"); /* remove() comes with the file-system functions */

  printf("numbers: %.3f %e %g %#x %+d %5.1f%%\n", 3.14159265, 6.02214076e23, 1e-5, 255, 42,
         99.5);
  return _udestroy(user_heap, 0);
}
