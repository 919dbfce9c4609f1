/* test_host.c - the host layer: memory objects, events, threads, process
   information and system items. */
#include <process.h>
#include <string.h>
#include <xrun.h>
#include <xrun_host.h>

#include "xtest.h"

static unsigned long now_ms(void) {
  unsigned long ms = 0;
  HostQuerySysInfo(HOST_QSV_MS_COUNT, HOST_QSV_MS_COUNT, &ms, sizeof ms);
  return ms;
}

/* ---- memory ----------------------------------------------------------- */

XT_TEST(alloc_mem_is_zeroed_and_freed_by_address) {
  unsigned char *p = 0;
  unsigned long i, nonzero = 0;
  XT_EQ(HostAllocMem((void **)&p, 100000, HOST_PAG_COMMIT | HOST_PAG_READ | HOST_PAG_WRITE), 0);
  XT_REQUIRE(p != 0);
  XT_EQ((unsigned long)p & 4095, 0);
  for (i = 0; i < 100000; ++i) nonzero += p[i] != 0;
  XT_EQ(nonzero, 0);
  p[99999] = 1;
  XT_EQ(HostFreeMem(p), 0);
  XT_NE(HostFreeMem(p), 0);          /* no longer an object */
  XT_NE(HostFreeMem((void *)0x1234), 0);
}

XT_TEST(alloc_mem_argument_errors) {
  void *p;
  XT_EQ(HostAllocMem(&p, 0, 0x13), HOST_INVALID_PARAMETER);
  XT_EQ(HostAllocMem(&p, 4096, HOST_PAG_COMMIT), HOST_INVALID_PARAMETER); /* no access */
  XT_EQ(HostAllocMem(&p, 0xFFFFF000u, 0x13), HOST_NOT_ENOUGH_MEMORY);
}

XT_TEST(tiled_memory_lies_below_512_mib) {
  void *p[8];
  int i;
  for (i = 0; i < 8; ++i) {
    XT_EQ(HostAllocMem(&p[i], 70000, 0x53), 0);
    XT_CHECK((unsigned long)p[i] + 70000 <= HOST_TILE_LIMIT);
    XT_EQ((unsigned long)p[i] & 0xFFFF, 0); /* tiles start on 64 KiB */
  }
  for (i = 0; i < 8; ++i) XT_EQ(HostFreeMem(p[i]), 0);
}

XT_TEST(set_mem_commits_and_decommits) {
  unsigned char *p = 0;
  XT_EQ(HostAllocMem((void **)&p, 8192, HOST_PAG_READ | HOST_PAG_WRITE), 0); /* reserved */
  XT_EQ(HostSetMem(p, 8192, HOST_PAG_COMMIT | HOST_PAG_READ | HOST_PAG_WRITE), 0);
  p[0] = 7;
  p[8191] = 9;
  XT_EQ(HostSetMem(p, 4096, HOST_PAG_DECOMMIT), 0);
  XT_EQ(HostSetMem(p, 4096, HOST_PAG_COMMIT | HOST_PAG_READ | HOST_PAG_WRITE), 0);
  XT_EQ(p[0], 0); /* decommitted pages come back zeroed */
  XT_EQ(p[8191], 9);
  XT_NE(HostSetMem(&p, 4096, 0x13), 0); /* not a memory object */
  XT_EQ(HostFreeMem(p), 0);
}

static void unique_name(char *out, const char *base) {
  HostProcessInfo *pib;
  unsigned long pid, i = 0;
  char digits[12];
  int d = 0;
  HostGetInfoBlocks(0, &pib);
  pid = pib->pid;
  while (*base) out[i++] = *base++;
  do digits[d++] = (char)('0' + pid % 10), pid /= 10; while (pid);
  while (d) out[i++] = digits[--d];
  out[i] = 0;
}

XT_TEST(named_shared_memory) {
  char name[64];
  void *p = 0, *q = 0;
  unique_name(name, "\\SHAREMEM\\..\\..\\test-");
  XT_EQ(HostAllocSharedMem(&p, name, 10000, 0x13), 0);
  XT_REQUIRE(p != 0);
  ((char *)p)[5] = 42;
  /* The same name again is refused; other names are independent. */
  XT_EQ(HostAllocSharedMem(&q, name, 10000, 0x13), HOST_ALREADY_EXISTS);
  XT_EQ(HostGetNamedSharedMem(&q, "no such object here", 0), HOST_FILE_NOT_FOUND);
  XT_EQ(HostFreeMem(p), 0);
  /* Freed by its last user: the name is gone. */
  XT_EQ(HostGetNamedSharedMem(&q, name, 0), HOST_FILE_NOT_FOUND);
  XT_EQ(HostAllocSharedMem(&p, name, 4096, 0x13), 0);
  XT_EQ(((char *)p)[5], 0);
  XT_EQ(HostFreeMem(p), 0);
}

/* ---- events ----------------------------------------------------------- */

XT_TEST(event_post_reset_wait) {
  HEVENT e = 0;
  unsigned long t0;
  XT_EQ(HostCreateEvent(0, &e, 0, 0), 0);
  XT_EQ(HostWaitEvent(e, 0), HOST_TIMEOUT);
  t0 = now_ms();
  XT_EQ(HostWaitEvent(e, 30), HOST_TIMEOUT);
  XT_CHECK(now_ms() - t0 >= 25);
  XT_EQ(HostPostEvent(e), 0);
  XT_EQ(HostPostEvent(e), 0);
  /* It stays posted until reset. */
  XT_EQ(HostWaitEvent(e, 0), 0);
  XT_EQ(HostWaitEvent(e, -1), 0);
  XT_EQ(HostResetEvent(e), 0);
  XT_EQ(HostWaitEvent(e, 0), HOST_TIMEOUT);
  XT_EQ(HostCloseEvent(e), 0);
  XT_EQ(HostWaitEvent(e, 0), HOST_INVALID_HANDLE);
  XT_EQ(HostPostEvent(e), HOST_INVALID_HANDLE);
  XT_EQ(HostCloseEvent(e), HOST_INVALID_HANDLE);
  XT_EQ(HostCreateEvent(0, &e, 0, 1), 0); /* created posted */
  XT_EQ(HostWaitEvent(e, 0), 0);
  XT_EQ(HostCloseEvent(e), 0);
}

static HEVENT g_gate;
static volatile int g_woken;
static void waiter(void *arg) {
  (void)arg;
  if (HostWaitEvent(g_gate, -1) == 0) __atomic_add_fetch(&g_woken, 1, __ATOMIC_SEQ_CST);
}

XT_TEST(event_post_wakes_every_waiter) {
  int i, t;
  XT_EQ(HostCreateEvent(0, &g_gate, 0, 0), 0);
  for (i = 0; i < 6; ++i) XT_REQUIRE(_beginthread(waiter, 0, 0, 0) > 1);
  HostSleep(30);
  XT_EQ(g_woken, 0);
  XT_EQ(HostPostEvent(g_gate), 0);
  for (t = 0; t < 5000 && g_woken < 6; ++t) HostSleep(1);
  XT_EQ(g_woken, 6);
}

XT_TEST(named_events) {
  char name[64];
  HEVENT a = 0, b = 0, c = 0;
  unique_name(name, "\\SEM32\\hosttest");
  XT_EQ(HostCreateEvent(name, &a, 0, 0), 0);
  XT_EQ(HostCreateEvent(name, &c, 0, 0), HOST_DUPLICATE_NAME);
  XT_EQ(HostOpenEvent(name, &b), 0);
  XT_EQ(a, b); /* one event, one handle */
  XT_EQ(HostPostEvent(b), 0);
  XT_EQ(HostWaitEvent(a, 0), 0);
  XT_EQ(HostCloseEvent(b), 0);
  XT_EQ(HostWaitEvent(a, 0), 0); /* still open once */
  XT_EQ(HostCloseEvent(a), 0);
  XT_EQ(HostOpenEvent(name, &b), HOST_SEM_NOT_FOUND);
  /* An anonymous shared event opens by handle. */
  XT_EQ(HostCreateEvent(0, &a, HOST_EVENT_SHARED, 0), 0);
  b = a;
  XT_EQ(HostOpenEvent(0, &b), 0);
  XT_EQ(HostCloseEvent(a), 0);
  XT_EQ(HostCloseEvent(b), 0);
}

/* ---- threads and the process ------------------------------------------ */

/* The thread's block goes with the thread, so it reports what it saw. */
static unsigned long g_thread_param, g_thread_tid;
static volatile int g_thread_state; /* 1: stack inside its bounds, 2: not */
static HostThreadInfo *volatile g_thread_tib;
static void host_thread(unsigned long param) {
  int local;
  HostThreadInfo *tib;
  HostGetInfoBlocks(&tib, 0);
  g_thread_param = param;
  g_thread_tid = tib->tid;
  g_thread_tib = tib;
  g_thread_state =
      (char *)&local > (char *)tib->stack_base && (char *)&local < (char *)tib->stack_end ? 1 : 2;
}

XT_TEST(create_thread_gives_each_thread_its_block) {
  unsigned long tid = 0;
  int t;
  XT_EQ(HostCreateThread(&tid, host_thread, 1234, 0, 20000), 0);
  for (t = 0; t < 5000 && !g_thread_state; ++t) HostSleep(1);
  XT_EQ(g_thread_state, 1);
  XT_EQ(g_thread_param, 1234);
  XT_EQ(g_thread_tid, tid);
  XT_CHECK(g_thread_tib != HostCurrentTib());
  XT_EQ(HostCreateThread(&tid, host_thread, 0, 1, 0), HOST_INVALID_PARAMETER);
  XT_EQ(HostCreateThread(0, host_thread, 0, 0, 0), HOST_INVALID_PARAMETER);
}

XT_TEST(info_blocks_describe_the_process) {
  HostThreadInfo *tib = 0;
  HostProcessInfo *pib = 0;
  int here;
  const char *e;
  int found = 0;
  XT_EQ(HostGetInfoBlocks(&tib, &pib), 0);
  XT_EQ(tib->tid, 1);
  XT_EQ_PTR(tib, HostCurrentTib());
  /* Start-up registered the first thread's handler, and nothing else. */
  XT_REQUIRE(tib->exc_chain != HOST_END_OF_CHAIN);
  XT_EQ_PTR(((HostRegistration *)tib->exc_chain)->handler, _EXE_Exception);
  XT_EQ_PTR(((HostRegistration *)tib->exc_chain)->prev, HOST_END_OF_CHAIN);
  XT_CHECK((char *)&here > (char *)tib->stack_base && (char *)&here < (char *)tib->stack_end);
  XT_CHECK(pib->pid > 0);
  XT_CHECK(pib->argc >= 1);
  XT_STREQ(pib->cmdline, pib->argv[0]);
  /* The environment block holds the strings of envp, in order, then an
     empty string. */
  for (e = pib->environment; *e; e += xt_strlen(e) + 1) {
    if (pib->envp[found] && xt_streq(e, pib->envp[found])) ++found;
  }
  XT_CHECK(pib->envp[found] == 0);
}

XT_TEST(system_items) {
  unsigned long items[15], one;
  XT_EQ(HostQuerySysInfo(1, 15, items, sizeof items), 0);
  XT_EQ(items[HOST_QSV_PAGE_SIZE - 1], 4096);
  XT_CHECK(items[HOST_QSV_TIME_LOW - 1] > 1700000000u);
  XT_EQ(HostQuerySysInfo(0, 3, items, sizeof items), HOST_INVALID_PARAMETER);
  XT_EQ(HostQuerySysInfo(3, 2, items, sizeof items), HOST_INVALID_PARAMETER);
  XT_EQ(HostQuerySysInfo(14, 16, items, sizeof items), HOST_INVALID_PARAMETER);
  XT_NE(HostQuerySysInfo(1, 15, items, 8), 0); /* buffer too small */
  XT_EQ(HostQuerySysInfo(11, 11, &one, sizeof one), 0);
  XT_EQ(one, items[10]);
}

XT_TEST(sleep_waits) {
  unsigned long t0 = now_ms();
  XT_EQ(HostSleep(20), 0);
  XT_CHECK(now_ms() - t0 >= 19);
  XT_EQ(HostSleep(0), 0);
}

/* The clocks as counts: the real-time clock agrees with the seconds item,
   the monotonic one never goes back; other clocks and bad sleeps are
   refused. */
XT_TEST(clocks_and_precise_sleep) {
  HostClockValue rt, m1, m2, res;
  unsigned long secs;
  XT_EQ(HostQueryClock(HOST_CLOCK_REALTIME, &rt), 0);
  XT_EQ(HostQuerySysInfo(HOST_QSV_TIME_LOW, HOST_QSV_TIME_LOW, &secs, sizeof secs), 0);
  XT_CHECK(secs >= (unsigned long)rt.seconds && secs - (unsigned long)rt.seconds <= 1);
  XT_CHECK(rt.nanoseconds < 1000000000ul);
  XT_EQ(HostQueryClock(HOST_CLOCK_MONOTONIC, &m1), 0);
  HostClockValue nap = {0, 2000000}, left = {9, 9};
  XT_EQ(HostSleepFor(&nap, &left), 0);
  XT_CHECK(left.seconds == 0 && left.nanoseconds == 0);
  XT_EQ(HostQueryClock(HOST_CLOCK_MONOTONIC, &m2), 0);
  XT_CHECK((m2.seconds - m1.seconds) * 1000000000LL + (long long)m2.nanoseconds -
               (long long)m1.nanoseconds >= 2000000LL);
  XT_EQ(HostQueryClockResolution(HOST_CLOCK_MONOTONIC, &res), 0);
  XT_CHECK(res.seconds == 0 && res.nanoseconds > 0);
  XT_EQ(HostQueryClock(2, &rt), HOST_INVALID_PARAMETER);
  XT_EQ(HostQueryClock(HOST_CLOCK_REALTIME, NULL), HOST_INVALID_PARAMETER);
  XT_EQ(HostQueryClockResolution(7, &res), HOST_INVALID_PARAMETER);
  HostClockValue bad[] = {{0, 1000000000ul}, {-1, 0}};
  XT_EQ(HostSleepFor(&bad[0], NULL), HOST_INVALID_PARAMETER);
  XT_EQ(HostSleepFor(&bad[1], NULL), HOST_INVALID_PARAMETER);
  XT_EQ(HostSleepFor(NULL, NULL), HOST_INVALID_PARAMETER);
}

/* A pipe carries bytes from its write end to its read end; a child given
   a handle that is not open as a standard handle is refused. */
XT_TEST(pipes_and_standard_handles_of_children) {
  unsigned long r = 99, w = 99, n = 0, mode = 0;
  XT_EQ(HostCreatePipe(&r, &w, HOST_MODE_NOINHERIT), 0);
  XT_EQ(HostQueryHandleState(r, &mode), 0);
  XT_CHECK(mode & HOST_MODE_NOINHERIT);
  XT_EQ(HostWrite(w, "pipe", 4, &n), 0);
  XT_EQ(n, 4);
  char buf[8];
  XT_EQ(HostRead(r, buf, sizeof buf, &n), 0);
  XT_EQ(n, 4);
  XT_CHECK(memcmp(buf, "pipe", 4) == 0);
  XT_EQ(HostClose(w), 0);
  XT_EQ(HostRead(r, buf, sizeof buf, &n), 0);
  XT_EQ(n, 0);
  XT_EQ(HostClose(r), 0);
  XT_EQ(HostCreatePipe(&r, NULL, 0), HOST_INVALID_PARAMETER);
  XT_EQ(HostCreatePipe(&r, &w, 1), HOST_INVALID_PARAMETER);
  unsigned long std_handles[3] = {HOST_SAME_HANDLE, 4000, HOST_SAME_HANDLE};
  HostResultCodes res;
  char failed[64];
  XT_EQ(HostExecProgramStd(failed, sizeof failed, HOST_EXEC_SYNC, NULL, NULL, &res, "/bin/true",
                           std_handles),
        HOST_INVALID_HANDLE);
  std_handles[1] = HOST_SAME_HANDLE;
  XT_EQ(HostExecProgramStd(failed, sizeof failed, HOST_EXEC_SYNC, NULL, NULL, &res, "/bin/true",
                           std_handles),
        0);
  XT_EQ(res.termination, 0);
  XT_EQ(res.result, 0);
}

/* The ids: a live parent, and the same answer twice. */
XT_TEST(process_ids) {
  HostProcessIds a, b;
  XT_EQ(HostQueryProcessIds(&a), 0);
  XT_EQ(HostQueryProcessIds(&b), 0);
  XT_CHECK(a.ppid > 0 && a.ppid == b.ppid && a.uid == b.uid && a.egid == b.egid);
  XT_EQ(HostQueryProcessIds(NULL), HOST_INVALID_PARAMETER);
  unsigned long cpus = 0;
  XT_EQ(HostQueryProcessors(&cpus), 0);
  XT_CHECK(cpus >= 1);
}

XT_MAIN
