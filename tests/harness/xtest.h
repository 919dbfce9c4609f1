/*
 * xtest.h - the test harness of xrunlib's own test programs.
 *
 * A test program is one C or C++ file that includes this header, defines
 * its cases with XT_TEST and ends with XT_MAIN. The harness writes through
 * the host's handle output, so it depends on nothing but the frame.
 *
 *   XT_TEST(name) { XT_CHECK(cond); XT_EQ(a, b); ... }
 *   XT_MAIN
 *
 * Running the program runs every case; arguments run only the cases named.
 * The exit status is the number of failed cases (capped at 100).
 */
#ifndef XTEST_H
#define XTEST_H

#include <xrun_host.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct xt_case {
  const char *name;
  void (*fn)(void);
  struct xt_case *next;
} xt_case;

static xt_case *xt_cases, **xt_tail = &xt_cases;
static int xt_failures_in_case;

static __attribute__((unused)) void xt_register(xt_case *c) {
  *xt_tail = c;
  xt_tail = &c->next;
}

static __attribute__((unused)) unsigned long xt_strlen(const char *s) {
  unsigned long n = 0;
  while (s && s[n]) ++n;
  return n;
}

static __attribute__((unused)) void xt_put(const char *s) {
  unsigned long w;
  if (s) HostWrite(1, s, xt_strlen(s), &w);
}

static __attribute__((unused)) void xt_put_u(unsigned long long v, int base) {
  char buf[24];
  int i = 23;
  buf[i] = 0;
  do {
    buf[--i] = "0123456789abcdef"[v % (unsigned)base];
    v /= (unsigned)base;
  } while (v);
  if (base == 16) {
    buf[--i] = 'x';
    buf[--i] = '0';
  }
  xt_put(buf + i);
}

static __attribute__((unused)) void xt_put_i(long long v) {
  if (v < 0) {
    xt_put("-");
    xt_put_u(0ull - (unsigned long long)v, 10);
  } else {
    xt_put_u((unsigned long long)v, 10);
  }
}

static __attribute__((unused)) int xt_streq(const char *a, const char *b) {
  if (!a || !b) return a == b;
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

static __attribute__((unused)) void xt_where(const char *file, int line) {
  xt_put("  ");
  xt_put(file);
  xt_put(":");
  xt_put_i(line);
  xt_put(": ");
}

static __attribute__((unused)) void xt_fail_check(const char *file, int line, const char *expr) {
  ++xt_failures_in_case;
  xt_where(file, line);
  xt_put("check failed: ");
  xt_put(expr);
  xt_put("\n");
}

static __attribute__((unused)) void xt_fail_eq(const char *file, int line, const char *a, const char *b,
                       long long va, long long vb) {
  ++xt_failures_in_case;
  xt_where(file, line);
  xt_put(a);
  xt_put(" == ");
  xt_put(b);
  xt_put(" failed: ");
  xt_put_i(va);
  xt_put(" (");
  xt_put_u((unsigned long long)va, 16);
  xt_put(") vs ");
  xt_put_i(vb);
  xt_put(" (");
  xt_put_u((unsigned long long)vb, 16);
  xt_put(")\n");
}

static __attribute__((unused)) void xt_fail_str(const char *file, int line, const char *a, const char *b,
                        const char *va, const char *vb) {
  ++xt_failures_in_case;
  xt_where(file, line);
  xt_put(a);
  xt_put(" == ");
  xt_put(b);
  xt_put(" failed: \"");
  xt_put(va ? va : "(null)");
  xt_put("\" vs \"");
  xt_put(vb ? vb : "(null)");
  xt_put("\"\n");
}

#define XT_CHECK(cond) \
  do { if (!(cond)) xt_fail_check(__FILE__, __LINE__, #cond); } while (0)

#define XT_EQ(a, b)                                                        \
  do {                                                                     \
    long long xt_va_ = (long long)(a), xt_vb_ = (long long)(b);            \
    if (xt_va_ != xt_vb_) xt_fail_eq(__FILE__, __LINE__, #a, #b, xt_va_, xt_vb_); \
  } while (0)

#define XT_NE(a, b)                                                        \
  do {                                                                     \
    long long xt_va_ = (long long)(a), xt_vb_ = (long long)(b);            \
    if (xt_va_ == xt_vb_) xt_fail_check(__FILE__, __LINE__, #a " != " #b); \
  } while (0)

#define XT_EQ_PTR(a, b) XT_EQ((unsigned long)(a), (unsigned long)(b))

#define XT_STREQ(a, b)                                                     \
  do {                                                                     \
    const char *xt_sa_ = (a), *xt_sb_ = (b);                               \
    if (!xt_streq(xt_sa_, xt_sb_)) xt_fail_str(__FILE__, __LINE__, #a, #b, xt_sa_, xt_sb_); \
  } while (0)

/* Stops the current case when a check failed (for checks the rest needs). */
#define XT_REQUIRE(cond)                                  \
  do {                                                    \
    if (!(cond)) {                                        \
      xt_fail_check(__FILE__, __LINE__, #cond);           \
      return;                                             \
    }                                                     \
  } while (0)

#define XT_TEST(name)                                                       \
  static void xt_fn_##name(void);                                           \
  static xt_case xt_case_##name = {#name, xt_fn_##name, 0};                 \
  __attribute__((constructor)) static void xt_reg_##name(void) {            \
    xt_register(&xt_case_##name);                                           \
  }                                                                         \
  static void xt_fn_##name(void)

static __attribute__((unused)) int xt_selected(const char *name, int argc, char **argv) {
  int i;
  if (argc < 2) return 1;
  for (i = 1; i < argc; ++i)
    if (xt_streq(argv[i], name)) return 1;
  return 0;
}

static __attribute__((unused)) int xt_run(int argc, char **argv) {
  int failed = 0, run = 0;
  xt_case *c;
  for (c = xt_cases; c; c = c->next) {
    if (!xt_selected(c->name, argc, argv)) continue;
    ++run;
    xt_failures_in_case = 0;
    c->fn();
    xt_put(xt_failures_in_case ? "FAIL " : "ok   ");
    xt_put(c->name);
    xt_put("\n");
    if (xt_failures_in_case) ++failed;
  }
  xt_put_i(run - failed);
  xt_put(" of ");
  xt_put_i(run);
  xt_put(" cases passed\n");
  if (run == 0) return 1; /* a selection that matches nothing is an error */
  return failed > 100 ? 100 : failed;
}

#define XT_MAIN \
  int main(int argc, char **argv) { return xt_run(argc, argv); }

#ifdef __cplusplus
}
#endif

#endif
