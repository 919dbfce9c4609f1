/* test_random.c - rand_r, random and srandom, and the 48-bit generator
   (whose values POSIX fixes: X = (0x5DEECE66D X + 11) mod 2^48). */
#include <stdlib.h>

#include "xtest.h"

XT_TEST(rand_r_follows_rand) {
  /* rand_r on a seed gives what rand gives after srand of that seed. */
  static const unsigned seeds[] = {0, 1, 42, 0xFFFFFFFFu};
  for (unsigned i = 0; i < sizeof seeds / sizeof seeds[0]; ++i) {
    unsigned s = seeds[i];
    srand(seeds[i]);
    for (int k = 0; k < 20; ++k) XT_EQ(rand_r(&s), rand());
  }
  unsigned s = 1;
  XT_EQ(rand_r(&s), 16838); /* (1103515245 + 12345) >> 16 & 0x7FFF */
  XT_EQ(s, 1103527590u);
}

XT_TEST(random_apart_from_rand) {
  /* random's engine does not move rand's sequence. */
  srand(7);
  int a[8], b[8];
  for (int i = 0; i < 8; ++i) a[i] = rand();
  srand(7);
  for (int i = 0; i < 8; ++i) {
    random();
    b[i] = rand();
    random();
  }
  for (int i = 0; i < 8; ++i) XT_EQ(a[i], b[i]);
  /* The same seed, the same sequence; values stay in 0 .. 2^31 - 1 and
     reach both halves of the range. */
  long first[16];
  srandom(99);
  for (int i = 0; i < 16; ++i) first[i] = random();
  srandom(99);
  for (int i = 0; i < 16; ++i) XT_EQ(random(), first[i]);
  srandom(100);
  int differ = 0, high = 0, low = 0;
  for (int i = 0; i < 1000; ++i) {
    long v = random();
    XT_CHECK(v >= 0 && v <= 0x7FFFFFFFL);
    if (i < 16 && v != first[i]) ++differ;
    if (v > 0x40000000L) ++high; else ++low;
  }
  XT_CHECK(differ > 0);
  XT_CHECK(high > 300 && low > 300);
}

XT_TEST(rand48_known_values) {
  srand48(12345);
  static const long lr[] = {483889296, 1973930609, 444188209};
  for (int i = 0; i < 3; ++i) XT_EQ(lrand48(), lr[i]);
  srand48(12345);
  static const long mr[] = {967778593, -347106078, 888376418};
  for (int i = 0; i < 3; ++i) XT_EQ(mrand48(), mr[i]);
  srand48(12345);
  /* drand48 is X / 2^48 exactly. */
  XT_CHECK(drand48() * 281474976710656.0 == 63424337891585.0);
  XT_CHECK(drand48() * 281474976710656.0 == 258727032808312.0);
}

XT_TEST(rand48_caller_state) {
  /* The e, n and j forms step the caller's words, low word first, and
     leave the process's X alone. */
  unsigned short x[3] = {0x330E, 0xABCD, 0x1234};
  srand48(12345);
  XT_EQ(nrand48(x), 851401618L);
  XT_EQ(nrand48(x), 1804928587L);
  XT_EQ(lrand48(), 483889296L);
  unsigned short y[3] = {0x330E, 0x3039, 0};  /* srand48(12345)'s X */
  XT_EQ(jrand48(y), 967778593L);
  XT_CHECK(erand48(y) * 281474976710656.0 == 258727032808312.0);
  XT_EQ(y[0], (unsigned short)(258727032808312ull & 0xFFFF));
  XT_EQ(y[1], (unsigned short)(258727032808312ull >> 16 & 0xFFFF));
  XT_EQ(y[2], (unsigned short)(258727032808312ull >> 32));
}

XT_TEST(seed48_and_lcong48) {
  srand48(12345);
  lrand48();
  unsigned short s[3] = {1, 2, 3};
  unsigned short *prev = seed48(s);
  /* The X that srand48(12345) and one step left. */
  XT_EQ(prev[0], 0x5101);
  XT_EQ(prev[1], 0x2121);
  XT_EQ(prev[2], 0x39AF);
  XT_EQ(lrand48(), 949179875L);
  /* lcong48: X, a and c of the caller's; the e/n/j forms use them too. */
  unsigned short p[7] = {0x9ABC, 0x5678, 0x1234, 0x0001, 0x0001, 0x0000, 7};
  lcong48(p);
  XT_EQ(mrand48(), 1756164404L);
  XT_EQ(lrand48(), 753976827L);
  XT_EQ(mrand48(), -438753599L);
  unsigned short z[3] = {0x9ABC, 0x5678, 0x1234};
  XT_EQ(jrand48(z), 1756164404L);
  /* srand48 gives a and c back their standard values. */
  srand48(12345);
  XT_EQ(lrand48(), 483889296L);
  lcong48(p);
  seed48(s);
  XT_EQ(lrand48(), 949179875L);
}

XT_MAIN
