/* test_stream_rw.c - stream reading, writing and positioning: text
   translation on disk and back, positions on text files with bare line
   feeds, carriage return and line feed pairs and both, binary round trips
   through buffers of every size, pushing back, the checks before reading
   and writing, appending, line buffering, flushing, threads, and the wide
   forms.

   Cases run alone (tests/CMakeLists.txt, tests/io/run_stream_cases.sh):
   "wide_dbcs" (under XRUN_CODEPAGE=932), "stderr_lines", "exit_flush FILE",
   "pipe_stdin", "interrupt_read", "disk_full FILE". */
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <process.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xrun.h>
#include <xrun_host.h>

#include "io_util.h"
#include "xtest.h"

/* ---- fixtures ---------------------------------------------------------- */

/* Buffer sizes every table runs through; 0 is unbuffered. */
static const unsigned long buffer_sizes[] = {1, 2, 3, 7, 4096, 0};
#define NBUFS (sizeof buffer_sizes / sizeof buffer_sizes[0])

static FILE *open_buffered(const char *name, const char *mode, unsigned long size) {
  FILE *f = fopen(name, mode);
  if (f && setvbuf(f, 0, size ? _IOFBF : _IONBF, size) != 0) {
    fclose(f);
    return 0;
  }
  return f;
}

static void say_case(const char *what, int i, unsigned long bufsize) {
  xt_put("  ");
  xt_put(what);
  xt_put(" case ");
  xt_put_i(i);
  xt_put(", buffer ");
  xt_put_i((long long)bufsize);
  xt_put("\n");
}

/* The host position of a stream's handle. */
static long host_pos(FILE *f) {
  unsigned long pos = 0;
  return HostSetFilePtr(f->_handle, 0, HOST_SEEK_CURRENT, &pos) == 0 ? (long)pos : -1;
}

/* The text a raw file delivers, and where in the file each delivered byte
   begins: a carriage return followed by a line feed is one line feed. */
static unsigned long deliver(const char *raw, unsigned long n, char *out, long *start) {
  unsigned long i = 0, k = 0;
  while (i < n) {
    start[k] = (long)i;
    if (raw[i] == '\r' && i + 1 < n && raw[i + 1] == '\n') {
      out[k++] = '\n';
      i += 2;
    } else {
      out[k++] = raw[i++];
    }
  }
  start[k] = (long)n;
  return k;
}

/* ---- text: bytes on disk ------------------------------------------------ */

XT_TEST(text_writes_exact_bytes) {
  static const char want[] = "one\r\ntwo\r\r\n\r\na\x1a" "b\r\n\r" "xy";
  for (unsigned b = 0; b < NBUFS; ++b) {
    FILE *f = open_buffered("sr_tw", "w", buffer_sizes[b]);
    XT_REQUIRE(f != 0);
    XT_EQ(fputs("one\ntwo\r\n", f), 9);
    XT_EQ(fputc('\n', f), '\n');
    XT_EQ(fwrite("a\x1a" "b\n\r", 1, 5, f), 5);
    XT_EQ(fputs("", f), 0);
    XT_EQ(putc('x', f), 'x');
    XT_EQ(fwrite("y", 1, 1, f), 1);
    XT_EQ(fclose(f), 0);
    char out[64];
    long n = get_file("sr_tw", out, sizeof out);
    if (n != (long)sizeof want - 1 || !bytes_eq(out, want, sizeof want - 1)) {
      say_case("text write", 0, buffer_sizes[b]);
      XT_CHECK(0);
    }
  }
  rm("sr_tw");
}

XT_TEST(text_writes_cross_the_conversion_buffer) {
  /* 5000 line feeds become 10000 bytes; a stretch of 9000 bytes without
     one, and a pair at every offset around 8192. */
  static char src[20000], want[30000], got[30000];
  unsigned long n = 0, w = 0;
  for (int i = 0; i < 5000; ++i) src[n++] = '\n';
  for (int i = 0; i < 9000; ++i) src[n++] = (char)('a' + i % 26);
  for (int i = 0; i < 40; ++i) src[n++] = i % 3 ? 'q' : '\n';
  for (unsigned long i = 0; i < n; ++i) {
    if (src[i] == '\n') want[w++] = '\r';
    want[w++] = src[i];
  }
  static const unsigned long sizes[] = {8191, 4096, 0};
  for (unsigned b = 0; b < 3; ++b) {
    FILE *f = open_buffered("sr_tc", "w", sizes[b]);
    XT_REQUIRE(f != 0);
    XT_EQ(fwrite(src, 1, n, f), n);
    XT_EQ(fclose(f), 0);
    XT_EQ(get_file("sr_tc", got, sizeof got), (long)w);
    XT_CHECK(bytes_eq(got, want, w));
  }
  rm("sr_tc");
}

/* ---- text: reading back ------------------------------------------------- */

static const struct {
  const char *raw;
  unsigned long len;
  const char *text;
} read_cases[] = {
    {"a\r\nb\rc", 6, "a\nb\rc"},                  /* only pairs are converted */
    {"abc\x1a", 4, "abc"},                        /* a final Ctrl-Z ends the data */
    {"a\x1a" "b", 3, "a\x1a" "b"},                /* one in the middle is data */
    {"\x1a", 1, ""},
    {"\r", 1, "\r"},                              /* a lone carriage return */
    {"x\r", 2, "x\r"},
    {"\r\r\n", 3, "\r\n"},
    {"\r\x1a", 2, "\r"},
    {"ab\r\n\x1a", 5, "ab\n"},
    {"\r\n\r\n\r\n", 6, "\n\n\n"},
    {"l1\nl2\r\nl3\n\n\r\nz", 14, "l1\nl2\nl3\n\n\nz"},  /* bare and paired */
    {"", 0, ""},
};
#define NREAD (sizeof read_cases / sizeof read_cases[0])

enum { BY_FGETC, BY_GETC, BY_FREAD, BY_FREAD3, BY_FGETS5, NMETHODS };

/* Reads a whole stream with one of the methods. */
static unsigned long read_with(FILE *f, int how, char *out, unsigned long cap) {
  unsigned long n = 0;
  int c;
  switch (how) {
    case BY_FGETC:
      while (n < cap && (c = fgetc(f)) != EOF) out[n++] = (char)c;
      break;
    case BY_GETC:
      while (n < cap && (c = getc(f)) != EOF) out[n++] = (char)c;
      break;
    case BY_FREAD:
      n = fread(out, 1, cap, f);
      break;
    case BY_FREAD3: {
      size_t k;
      while (n + 3 <= cap && (k = fread(out + n, 1, 3, f)) != 0) n += k;
      break;
    }
    case BY_FGETS5: {
      char line[5];
      while (fgets(line, sizeof line, f)) {
        unsigned long k = strlen(line);
        memcpy(out + n, line, k);
        n += k;
      }
      break;
    }
  }
  return n;
}

XT_TEST(text_reads_back_in_every_buffer) {
  for (unsigned i = 0; i < NREAD; ++i) {
    XT_REQUIRE(put_file("sr_tr", read_cases[i].raw, read_cases[i].len) == 0);
    for (unsigned b = 0; b < NBUFS; ++b) {
      for (int how = 0; how < NMETHODS; ++how) {
        char out[64];
        FILE *f = open_buffered("sr_tr", "r", buffer_sizes[b]);
        XT_REQUIRE(f != 0);
        unsigned long n = read_with(f, how, out, sizeof out);
        unsigned long want = strlen(read_cases[i].text);
        int ok = n == want && bytes_eq(out, read_cases[i].text, n) && feof(f) == 1 && ferror(f) == 0;
        if (!ok) {
          say_case("text read", (int)(i * 10 + how), buffer_sizes[b]);
          XT_CHECK(0);
        }
        XT_EQ(fclose(f), 0);
      }
    }
  }
  rm("sr_tr");
}

XT_TEST(text_pair_split_at_a_refill) {
  /* A pair whose carriage return ends a refill (4095 bytes, then 4096 on
     an 8192-byte raw read) is still one line feed. */
  static char raw[12300], want[12300], out[12300];
  static const unsigned long at[] = {4095, 8191, 12287};
  unsigned long n = 0, w = 0;
  for (unsigned k = 0; k < 3; ++k) {
    while (n < at[k]) want[w++] = raw[n] = (char)('a' + n % 26), ++n;
    raw[n++] = '\r';
    raw[n++] = '\n';
    want[w++] = '\n';
  }
  XT_REQUIRE(put_file("sr_split", raw, n) == 0);
  static const unsigned long sizes[] = {4096, 8192, 100000, 0};
  for (unsigned b = 0; b < 4; ++b) {
    FILE *f = open_buffered("sr_split", "r", sizes[b]);
    XT_REQUIRE(f != 0);
    XT_EQ(fread(out, 1, sizeof out, f), w);
    XT_CHECK(bytes_eq(out, want, w));
    XT_EQ(ftell(f), (long)n);
    XT_EQ(fclose(f), 0);
  }
  rm("sr_split");
}

/* ---- text: positions count the bytes of the file ----------------------- */

static const char *const position_files[] = {
    "ab\ncd\n\nef\n",                 /* bare line feeds */
    "ab\r\ncd\r\n\r\nef\r\n",         /* pairs */
    "ab\ncd\r\n\r\n\ne\rf\n\r\ng",    /* both, and a lone carriage return */
};

XT_TEST(text_positions_follow_the_file) {
  for (unsigned p = 0; p < 3; ++p) {
    const char *raw = position_files[p];
    unsigned long rn = strlen(raw);
    char text[64];
    long start[64];
    unsigned long tn = deliver(raw, rn, text, start);
    XT_REQUIRE(put_file("sr_pos", raw, rn) == 0);
    for (unsigned b = 0; b < NBUFS; ++b) {
      int bad = 0;
      fpos_t saved[64];
      FILE *f = open_buffered("sr_pos", "r", buffer_sizes[b]);
      XT_REQUIRE(f != 0);
      /* ftell and fgetpos before every byte. */
      for (unsigned long k = 0; k <= tn; ++k) {
        bad |= ftell(f) != start[k];
        bad |= fgetpos(f, &saved[k]) != 0 || saved[k].__pos != start[k];
        int c = getc(f);
        bad |= k < tn ? c != (unsigned char)text[k] : c != EOF;
      }
      /* Back to each saved position, by fsetpos and by fseek. */
      for (unsigned long k = 0; k < tn; ++k) {
        bad |= fsetpos(f, &saved[k]) != 0 || getc(f) != (unsigned char)text[k];
        bad |= fseek(f, start[k], SEEK_SET) != 0 || fgetc(f) != (unsigned char)text[k];
        bad |= ftell(f) != start[k + 1];
      }
      XT_EQ(fclose(f), 0);
      /* A flush after reading k bytes: the rest follows without a byte
         skipped or read twice. */
      for (unsigned long k = 0; k <= tn; ++k) {
        char out[64];
        f = open_buffered("sr_pos", "r", buffer_sizes[b]);
        XT_REQUIRE(f != 0);
        unsigned long n = 0;
        while (n < k) out[n++] = (char)getc(f);
        bad |= fflush(f) != 0;
        bad |= ftell(f) != start[k] || host_pos(f) != start[k];
        n += fread(out + n, 1, sizeof out - n, f);
        bad |= n != tn || !bytes_eq(out, text, tn);
        XT_EQ(fclose(f), 0);
      }
      if (bad) {
        say_case("positions", (int)p, buffer_sizes[b]);
        XT_CHECK(0);
      }
    }
  }
  rm("sr_pos");
}

XT_TEST(text_update_writes_where_reading_stopped) {
  /* r+: read past two line ends of different kinds, position where we
     are, write, and the bytes land right after what was read. */
  for (unsigned b = 0; b < NBUFS; ++b) {
    XT_REQUIRE(put_file("sr_upd", "a\nb\r\ncdefg", 10) == 0);
    FILE *f = open_buffered("sr_upd", "r+", buffer_sizes[b]);
    XT_REQUIRE(f != 0);
    char got[5];
    XT_EQ(fread(got, 1, 5, f), 5); /* a \n b \n c */
    XT_CHECK(bytes_eq(got, "a\nb\nc", 5));
    XT_EQ(ftell(f), 6);
    XT_EQ(fseek(f, 0, SEEK_CUR), 0);
    XT_EQ(fputs("X\n", f), 2);
    XT_EQ(fclose(f), 0);
    char out[16];
    long n = get_file("sr_upd", out, sizeof out);
    if (n != 10 || !bytes_eq(out, "a\nb\r\ncX\r\ng", 10)) {
      say_case("update", 0, buffer_sizes[b]);
      XT_CHECK(0);
    }
  }
  rm("sr_upd");
}

XT_TEST(text_seeks) {
  XT_REQUIRE(put_file("sr_ts", "ab\r\ncd", 6) == 0);
  FILE *f = fopen("sr_ts", "r");
  XT_REQUIRE(f != 0);
  errno = 0;
  XT_EQ(fseek(f, 10, SEEK_CUR) != 0, 1); /* relative moves mean nothing in text */
  XT_EQ(errno, ESEEKNEG);
  XT_EQ(ferror(f), 2);
  clearerr(f);
  errno = 0;
  XT_CHECK(fseek(f, -1, SEEK_END) != 0 && errno == ESEEKNEG);
  clearerr(f);
  errno = 0;
  XT_EQ(getc(f), 'a');
  XT_CHECK(fseek(f, 7, SEEK_SET) != 0 && errno == ESEEKNEG); /* beyond the end */
  clearerr(f);
  XT_EQ(getc(f), 'b'); /* and the refusal left the position alone */
  XT_EQ(fseek(f, 6, SEEK_SET), 0); /* the end itself */
  XT_EQ(getc(f), EOF);
  XT_EQ(feof(f), 1);
  XT_EQ(fseek(f, 0, SEEK_END), 0);
  XT_EQ(feof(f), 0); /* positioning clears it */
  XT_EQ(ftell(f), 6);
  XT_EQ(fseek(f, 4, SEEK_SET), 0);
  XT_EQ(getc(f), 'c');
  XT_EQ(fseek(f, 0, SEEK_CUR), 0);
  XT_EQ(getc(f), 'd');
  errno = 0;
  XT_CHECK(fseek(f, 0, 3) != 0 && errno == ESEEKNEG);
  errno = 0;
  XT_CHECK(fseek(f, -1, SEEK_SET) != 0 && errno == ESEEKNEG);
  XT_EQ(ferror(f), 0); /* refused before the stream is touched */
  rewind(f);
  XT_EQ(getc(f), 'a');
  XT_EQ(fclose(f), 0);
  rm("sr_ts");
}

/* ---- binary round trips -------------------------------------------------- */

#define BIG (3u << 20)
static unsigned char big[BIG], back[BIG];

static unsigned long next_rand(unsigned long *s) {
  unsigned long x = *s;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return *s = x;
}

static unsigned long checksum(const unsigned char *p, unsigned long n) {
  unsigned long h = 2166136261u;
  while (n--) h = (h ^ *p++) * 16777619u;
  return h;
}

XT_TEST(binary_round_trips_through_every_buffer) {
  static const unsigned long sizes[] = {1, 7, 4096, 100000, 0};
  unsigned long s = 12345;
  for (unsigned long i = 0; i < BIG; ++i) big[i] = (unsigned char)next_rand(&s);
  unsigned long want = checksum(big, BIG);
  for (unsigned b = 0; b < 5; ++b) {
    int bad = 0;
    FILE *f = open_buffered("sr_bin", "wb", sizes[b]);
    XT_REQUIRE(f != 0);
    unsigned long n = 0, r = 99 + b;
    while (n < BIG && !bad) {
      unsigned long chunk = next_rand(&r) % 20000 + 1;
      if (chunk > BIG - n) chunk = BIG - n;
      if (next_rand(&r) % 16 == 0) {
        /* Now and then a few bytes one at a time. */
        if (chunk > 64) chunk = 64;
        for (unsigned long k = 0; k < chunk; ++k)
          bad |= (k & 1 ? putc(big[n + k], f) : fputc(big[n + k], f)) != big[n + k];
      } else {
        bad |= fwrite(big + n, 1, chunk, f) != chunk;
      }
      n += chunk;
    }
    bad |= ftell(f) != (long)BIG;
    XT_EQ(fclose(f), 0);
    bad |= get_file("sr_bin", back, BIG) != (long)BIG || checksum(back, BIG) != want;

    memset(back, 0, BIG);
    f = open_buffered("sr_bin", "rb", sizes[b]);
    XT_REQUIRE(f != 0);
    n = 0;
    while (n < BIG && !bad) {
      unsigned long chunk = next_rand(&r) % 30000 + 1;
      if (chunk > BIG - n) chunk = BIG - n;
      if (next_rand(&r) % 16 == 0) {
        if (chunk > 64) chunk = 64;
        for (unsigned long k = 0; k < chunk; ++k) back[n + k] = (unsigned char)(k & 1 ? getc(f) : fgetc(f));
      } else {
        bad |= fread(back + n, 1, chunk, f) != chunk;
      }
      n += chunk;
    }
    bad |= ftell(f) != (long)BIG || getc(f) != EOF || feof(f) != 1 || ferror(f) != 0;
    bad |= checksum(back, BIG) != want || !bytes_eq(back, big, BIG);
    XT_EQ(fclose(f), 0);
    if (bad) {
      say_case("binary round trip", 0, sizes[b]);
      XT_CHECK(0);
    }
  }
  rm("sr_bin");
}

XT_TEST(binary_seeks) {
  FILE *f = fopen("sr_bs", "w+b");
  XT_REQUIRE(f != 0);
  XT_EQ(fwrite("0123456789", 1, 10, f), 10);
  XT_EQ(fseek(f, -3, SEEK_CUR), 0);
  XT_EQ(getc(f), '7');
  XT_EQ(fseek(f, -10, SEEK_END), 0);
  XT_EQ(getc(f), '0');
  XT_EQ(fseek(f, 4, SEEK_SET), 0);
  XT_EQ(ftell(f), 4);
  errno = 0;
  XT_CHECK(fseek(f, -5, SEEK_CUR) != 0 && errno == ESEEKNEG && ferror(f) == 2);
  clearerr(f);
  errno = 0;
  XT_CHECK(fseek(f, -11, SEEK_END) != 0 && errno == ESEEKNEG);
  clearerr(f);
  /* A refused seek leaves the position where it was, also with bytes
     waiting in the buffer: they and the next ones go at position 4. */
  XT_EQ(fputc('a', f), 'a');
  XT_CHECK(fseek(f, -6, SEEK_CUR) != 0 && errno == ESEEKNEG);
  clearerr(f);
  XT_EQ(ftell(f), 5);
  XT_EQ(fputc('b', f), 'b');
  XT_EQ(fseek(f, 0, SEEK_SET), 0);
  char head[11] = {0};
  XT_EQ(fread(head, 1, 10, f), 10);
  XT_STREQ(head, "0123ab6789");
  /* 100 bytes past the end, then one byte: 100 zero bytes before it. */
  XT_EQ(fseek(f, 100, SEEK_END), 0);
  XT_EQ(ftell(f), 110);
  XT_EQ(fputc('!', f), '!');
  XT_EQ(fclose(f), 0);
  char out[128];
  XT_EQ(get_file("sr_bs", out, sizeof out), 111);
  int zeros = 1;
  for (int i = 10; i < 110; ++i) zeros &= out[i] == 0;
  XT_CHECK(zeros && out[110] == '!');
  /* Beyond the end of a read-only stream: the position stays at the end. */
  f = fopen("sr_bs", "rb");
  XT_REQUIRE(f != 0);
  XT_EQ(fseek(f, 5000, SEEK_SET), 0);
  XT_EQ(ftell(f), 111);
  XT_EQ(getc(f), EOF);
  XT_EQ(fclose(f), 0);
  XT_EQ(file_size("sr_bs"), 111);
  /* More than one zero page. */
  f = fopen("sr_bs", "r+b");
  XT_REQUIRE(f != 0);
  XT_EQ(fseek(f, 10000, SEEK_SET), 0);
  XT_EQ(fclose(f), 0);
  XT_EQ(file_size("sr_bs"), 10000);
  rm("sr_bs");
}

/* ---- pushing back -------------------------------------------------------- */

XT_TEST(pushback_limits) {
  XT_REQUIRE(put_file("sr_ug", "xyz", 3) == 0);
  FILE *f = fopen("sr_ug", "r");
  XT_REQUIRE(f != 0);
  XT_EQ(getc(f), 'x');
  XT_EQ(ungetc('a', f), 'a');
  XT_EQ(ungetc('b', f), 'b');
  errno = 0;
  XT_EQ(ungetc('c', f), EOF);
  XT_EQ(errno, EPUSHBACK);
  XT_EQ(ferror(f), 0);
  errno = 0;
  XT_EQ(ftell(f), -1); /* two bytes before position 1 */
  XT_EQ(errno, EBADPOSN);
  XT_EQ(getc(f), 'b');
  XT_EQ(getc(f), 'a');
  XT_EQ(getc(f), 'y');
  errno = 0;
  XT_EQ(ungetc(EOF, f), EOF);
  XT_EQ(errno, EUNGETEOF);
  XT_EQ(ungetc('y', f), 'y');
  XT_EQ(ftell(f), 1);
  XT_EQ(fflush(f), 0); /* the flush goes back to where ftell said */
  XT_EQ(getc(f), 'y');
  XT_EQ(getc(f), 'z');
  XT_EQ(getc(f), EOF);
  XT_EQ(feof(f), 1);
  XT_EQ(ungetc(300, f), 300 & 0xFF); /* the byte */
  XT_EQ(feof(f), 0);
  XT_EQ(fgetc(f), 300 & 0xFF);
  XT_EQ(fgetc(f), EOF);
  XT_EQ(fclose(f), 0);

  f = fopen("sr_ug", "w+");
  XT_REQUIRE(f != 0);
  XT_EQ(fputc('a', f), 'a');
  errno = 0;
  XT_EQ(ungetc('b', f), EOF);
  XT_EQ(errno, EUNGETAFTERWRITE);
  XT_EQ(ferror(f), 2);
  XT_EQ(fclose(f), 0); /* what was accepted is written, indicator or not */
  char one[4];
  XT_EQ(get_file("sr_ug", one, sizeof one), 1);
  XT_EQ(one[0], 'a');
  f = fopen("sr_ug", "w");
  XT_REQUIRE(f != 0);
  errno = 0;
  XT_EQ(ungetc('b', f), EOF);
  XT_EQ(errno, ENOREAD);
  XT_EQ(ferror(f), 2);
  clearerr(f);
  XT_EQ(fclose(f), 0);
  rm("sr_ug");
}

/* ---- the checks before reading and writing ------------------------------- */

XT_TEST(checks_before_reading_and_writing) {
  FILE *w = fopen("sr_ck", "w");
  XT_REQUIRE(w != 0);
  errno = 0;
  XT_EQ(fgetc(w), EOF);
  XT_EQ(errno, ENOREAD);
  XT_EQ(ferror(w), 2);
  errno = 0;
  XT_EQ(fputc('a', w), EOF); /* everything stops at the error indicator */
  XT_EQ(errno, EERRFLAG);
  errno = 0;
  XT_EQ(fwrite("a", 1, 1, w), 0);
  XT_EQ(errno, EERRFLAG);
  errno = 0;
  XT_CHECK(fseek(w, 0, SEEK_SET) != 0 && errno == EERRFLAG);
  errno = 0;
  XT_EQ(ftell(w), -1);
  XT_EQ(errno, EERRFLAG);
  clearerr(w);
  XT_EQ(ferror(w), 0);
  XT_EQ(fputs("abc", w), 3);
  XT_EQ(fclose(w), 0);

  FILE *r = fopen("sr_ck", "r");
  XT_REQUIRE(r != 0);
  errno = 0;
  XT_EQ(fputc('x', r), EOF);
  XT_EQ(errno, ENOWRITE);
  XT_EQ(ferror(r), 2); /* fputc marks the stream */
  clearerr(r);
  errno = 0;
  XT_EQ(fwrite("x", 1, 1, r), 0);
  XT_EQ(errno, ENOWRITE);
  errno = 0;
  XT_EQ(fputs("x", r), EOF);
  XT_EQ(errno, ENOWRITE);
  XT_EQ(ferror(r), 0); /* fwrite and fputs do not */
  XT_EQ(fclose(r), 0);

  FILE *u = fopen("sr_ck", "r+");
  XT_REQUIRE(u != 0);
  XT_EQ(getc(u), 'a');
  errno = 0;
  XT_EQ(fwrite("Z", 1, 1, u), 0);
  XT_EQ(errno, EWRITEAFTERREAD);
  XT_EQ(ferror(u), 0);
  errno = 0;
  XT_EQ(fputc('Z', u), EOF);
  XT_EQ(errno, EWRITEAFTERREAD);
  XT_EQ(ferror(u), 2);
  clearerr(u);
  XT_EQ(getc(u), 'b');
  XT_EQ(getc(u), 'c');
  XT_EQ(getc(u), EOF);
  XT_EQ(fputc('d', u), 'd'); /* at the end of the file writing may follow */
  errno = 0;
  XT_EQ(getc(u), EOF);
  XT_EQ(errno, EREADAFTERWRITE);
  XT_EQ(ferror(u), 2);
  clearerr(u);
  XT_EQ(fflush(u), 0);
  XT_EQ(getc(u), EOF); /* after a flush reading may follow */
  XT_EQ(feof(u), 1);
  XT_EQ(fclose(u), 0);
  char out[8];
  XT_EQ(get_file("sr_ck", out, sizeof out), 4);
  XT_CHECK(bytes_eq(out, "abcd", 4));
  rm("sr_ck");
}

XT_TEST(null_streams) {
  char b[4];
  fpos_t p;
  errno = 0;
  XT_CHECK(fgetc(0) == EOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fputc('a', 0) == EOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(getc((FILE *)0) == EOF && errno == ESTREAM); /* the inline forms */
  errno = 0;
  XT_CHECK(putc('a', (FILE *)0) == EOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fread(b, 1, 1, 0) == 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fwrite(b, 1, 1, 0) == 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fgets(b, 4, 0) == 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fputs("a", 0) == EOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(ungetc('a', 0) == EOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fseek(0, 0, SEEK_SET) != 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(ftell(0) == -1 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fgetpos(0, &p) != 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fsetpos(0, &p) != 0 && errno == ESTREAM);
  errno = 0;
  rewind(0);
  XT_EQ(errno, ESTREAM);
  errno = 0;
  XT_CHECK(fgetwc(0) == WEOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fputwc(L'a', 0) == WEOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fgetws((wchar_t *)b, 2, 0) == 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fputws(L"a", 0) == -1 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(ungetwc(L'a', 0) == WEOF && errno == ESTREAM);
  errno = 0;
  XT_EQ(feof(0), 0);
  XT_EQ(ferror(0), 0);
  clearerr(0);
  XT_EQ(errno, 0); /* these three take no stream to mean nothing */
}

/* A block that is no open stream (zero-filled, never opened) is refused
   like a closed one, without waiting on its lock; a null position pointer
   is refused before anything is stored or read through it. */
XT_TEST(blocks_that_are_not_streams) {
  FILE fake;
  char b[4];
  fpos_t p;
  memset(&fake, 0, sizeof fake);
  errno = 0;
  XT_CHECK(fputc('a', &fake) == EOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(putc('a', &fake) == EOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(getc(&fake) == EOF && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fgets(b, 4, &fake) == 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fwrite("a", 1, 1, &fake) == 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fprintf(&fake, "a") < 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(fgetpos(&fake, &p) != 0 && errno == ESTREAM);
  errno = 0;
  XT_CHECK(ftell(&fake) == -1 && errno == ESTREAM);
  errno = 0;
  clearerr(&fake);
  XT_EQ(errno, ESTREAM);
  FILE *f = fopen("sr_np", "w+");
  XT_REQUIRE(f != 0);
  errno = 0;
  XT_CHECK(fgetpos(f, 0) != 0 && errno == EBADPOSN);
  errno = 0;
  XT_CHECK(fsetpos(f, 0) != 0 && errno == EBADPOSN);
  XT_EQ(ferror(f), 0);
  XT_EQ(fclose(f), 0);
  rm("sr_np");
}

/* ---- appending, line buffering, flushing -------------------------------- */

XT_TEST(append_always_writes_at_the_end) {
  XT_REQUIRE(put_file("sr_ap", "abc", 3) == 0);
  FILE *f = fopen("sr_ap", "ab");
  XT_REQUIRE(f != 0);
  XT_EQ(fputs("de", f), 2);
  XT_EQ(ftell(f), 5);
  XT_EQ(fseek(f, 0, SEEK_SET), 0);
  XT_EQ(fputs("fg", f), 2);
  XT_EQ(fclose(f), 0);
  /* Another writer between two writes: ours still go after it. */
  f = fopen("dd:SR_AP", "a+b");
  XT_CHECK(f == 0);
  XT_REQUIRE(_putenv("dd:SR_AP=sr_ap,share(all)") == 0);
  f = fopen("dd:SR_AP", "a+b");
  XT_REQUIRE(f != 0);
  XT_EQ(fseek(f, 1, SEEK_SET), 0);
  XT_EQ(getc(f), 'b');
  XT_EQ(fseek(f, 0, SEEK_CUR), 0);
  XT_EQ(fputc('X', f), 'X');
  XT_EQ(fflush(f), 0);
  int h = _sopen("sr_ap", O_WRONLY | O_APPEND | O_BINARY, SH_DENYNO);
  XT_REQUIRE(h >= 0);
  XT_EQ(_write(h, "--", 2), 2);
  _close(h);
  XT_EQ(fputc('Y', f), 'Y');
  XT_EQ(fclose(f), 0);
  char out[16];
  XT_EQ(get_file("sr_ap", out, sizeof out), 11);
  XT_CHECK(bytes_eq(out, "abcdefgX--Y", 11));
  /* Text appends convert too, unbuffered as well. */
  f = open_buffered("sr_ap", "a", 0);
  XT_REQUIRE(f != 0);
  XT_EQ(fputs("\n", f), 1);
  XT_EQ(fclose(f), 0);
  XT_EQ(get_file("sr_ap", out, sizeof out), 13);
  XT_CHECK(bytes_eq(out + 11, "\r\n", 2));
  rm("sr_ap");
}

XT_TEST(line_buffering_writes_whole_lines) {
  static char block[300];
  FILE *f = fopen("sr_lb", "w");
  XT_REQUIRE(f != 0);
  XT_EQ(setvbuf(f, 0, _IOLBF, 64), 0);
  XT_EQ(fputs("abc", f), 3);
  XT_EQ(file_size("sr_lb"), 0);
  XT_EQ(fputs("def\nxy", f), 6);
  XT_EQ(file_size("sr_lb"), 8); /* abcdef CR LF */
  XT_EQ(fputc('z', f), 'z');
  XT_EQ(file_size("sr_lb"), 8);
  XT_EQ(putc('\n', f), '\n');
  XT_EQ(file_size("sr_lb"), 13);
  /* A block longer than the buffer: up to its last line feed at once. */
  memset(block, 'q', sizeof block);
  block[250] = '\n';
  XT_EQ(fwrite(block, 1, sizeof block, f), sizeof block);
  XT_EQ(file_size("sr_lb"), 13 + 252);
  XT_EQ(fclose(f), 0);
  XT_EQ(file_size("sr_lb"), 13 + 252 + 49);
  rm("sr_lb");
}

XT_TEST(fflush_and_flushall) {
  FILE *a = fopen("sr_fa", "w"), *b = fopen("sr_fb", "wb");
  XT_REQUIRE(a && b);
  XT_EQ(fputs("aa\n", a), 3);
  XT_EQ(fputs("bb", b), 2);
  XT_EQ(file_size("sr_fa") + file_size("sr_fb"), 0);
  XT_EQ(fflush(NULL), 0);
  XT_EQ(file_size("sr_fa"), 4);
  XT_EQ(file_size("sr_fb"), 2);
  XT_EQ(fputs("x", a), 1);
  XT_EQ(fputs("y", b), 1);
  XT_EQ(fflush(b), 0);
  XT_EQ(file_size("sr_fa"), 4);
  XT_EQ(file_size("sr_fb"), 3);
  int n = 0;
  for (FILE *p = _PGLOBAL_PTR->stream_list; p; p = p->_next) ++n;
  XT_EQ(_flushall(), n);
  XT_EQ(file_size("sr_fa"), 5);
  XT_EQ(fclose(a), 0);
  XT_EQ(fclose(b), 0);
  FILE other;
  memset(&other, 0, sizeof other);
  errno = 0;
  XT_EQ(fflush(&other), -1); /* not a stream */
  XT_EQ(errno, ESTREAM);
  rm("sr_fa");
  rm("sr_fb");
}

/* ---- lines --------------------------------------------------------------- */

XT_TEST(fgets_sizes_and_lines) {
  XT_REQUIRE(put_file("sr_fg", "first line\r\nsecond\nthird", 24) == 0);
  FILE *f = fopen("sr_fg", "r");
  XT_REQUIRE(f != 0);
  char b[8];
  memset(b, 'x', sizeof b);
  XT_EQ_PTR(fgets(b, 1, f), b);
  XT_CHECK(b[0] == 0 && b[1] == 'x');
  errno = 0;
  XT_CHECK(fgets(b, 0, f) == 0 && ferror(f) == 2 && errno == EINVAL);
  clearerr(f);
  errno = 0;
  XT_CHECK(fgets(b, -5, f) == 0 && ferror(f) == 2 && errno == EINVAL);
  clearerr(f);
  XT_STREQ(fgets(b, sizeof b, f), "first l");
  XT_STREQ(fgets(b, sizeof b, f), "ine\n");
  XT_STREQ(fgets(b, sizeof b, f), "second\n");
  XT_STREQ(fgets(b, sizeof b, f), "third");
  XT_CHECK(fgets(b, sizeof b, f) == 0 && feof(f) == 1);
  XT_EQ(fclose(f), 0);
  rm("sr_fg");
}

XT_TEST(fgets_unbuffered_gives_back_what_follows_the_line) {
  static char raw[6000], line[6000];
  unsigned long n = 0;
  const char *head = "one\r\ntwo\nthree\r\n";
  memcpy(raw, head, strlen(head));
  n = strlen(head);
  for (int i = 0; i < 5000; ++i) raw[n++] = 'x'; /* a line of two blocks */
  raw[n++] = '\n';
  memcpy(raw + n, "end", 3);
  n += 3;
  XT_REQUIRE(put_file("sr_fu", raw, n) == 0);
  static const struct { const char *mode; long end[5]; } modes[] = {
      {"r", {5, 9, 16, 5017, 5020}}, {"rb", {5, 9, 16, 5017, 5020}}};
  for (int m = 0; m < 2; ++m) {
    FILE *f = open_buffered("sr_fu", modes[m].mode, 0);
    XT_REQUIRE(f != 0);
    for (int k = 0; k < 5; ++k) {
      XT_REQUIRE(fgets(line, sizeof line, f) != 0);
      /* The file stands right after the line: nothing beyond it was kept. */
      XT_EQ(host_pos(f), modes[m].end[k]);
      XT_EQ(ftell(f), modes[m].end[k]);
    }
    XT_CHECK(fgets(line, sizeof line, f) == 0 && feof(f) == 1);
    XT_EQ(fclose(f), 0);
  }
  /* What the lines held. */
  FILE *f = open_buffered("sr_fu", "r", 0);
  XT_STREQ(fgets(line, sizeof line, f), "one\n");
  XT_STREQ(fgets(line, sizeof line, f), "two\n");
  XT_STREQ(fgets(line, 3, f), "th");
  XT_STREQ(fgets(line, sizeof line, f), "ree\n");
  XT_REQUIRE(fgets(line, sizeof line, f) != 0);
  XT_EQ(strlen(line), 5001);
  XT_STREQ(fgets(line, sizeof line, f), "end");
  XT_EQ(fclose(f), 0);
  f = open_buffered("sr_fu", "rb", 0);
  XT_STREQ(fgets(line, sizeof line, f), "one\r\n");
  XT_EQ(fclose(f), 0);
  rm("sr_fu");
}

XT_TEST(gets_and_getchar_read_standard_input) {
  XT_REQUIRE(put_file("sr_in", "ab\r\ncd\nxyz", 12) == 0);
  XT_REQUIRE(freopen("sr_in", "r", stdin) == stdin);
  char line[16];
  XT_STREQ(gets(line), "ab"); /* without its line feed */
  XT_EQ(getchar(), 'c');
  XT_EQ(_fgetchar(), 'd');
  XT_EQ((getchar)(), '\n');
  XT_STREQ(gets(line), "xyz");
  XT_CHECK(gets(line) == 0 && feof(stdin) == 1);
  XT_EQ(fclose(stdin), 0);
  rm("sr_in");
}

/* ---- threads ------------------------------------------------------------- */

#define WRITERS 4
#define WRITER_LINES 3000
static FILE *g_shared;
static HEVENT g_writer_done[WRITERS];

static unsigned long make_line(char *out, int id, int i) {
  unsigned long n = 0;
  out[n++] = 'T';
  out[n++] = (char)('0' + id);
  out[n++] = ' ';
  char digits[8];
  int d = 0, v = i;
  do digits[d++] = (char)('0' + v % 10), v /= 10; while (v);
  while (d) out[n++] = digits[--d];
  out[n++] = ' ';
  for (int k = 0; k < (i * 7 + id) % 50; ++k) out[n++] = (char)('a' + id);
  out[n++] = '\n';
  out[n] = 0;
  return n;
}

static void writer(void *arg) {
  int id = (int)(unsigned long)arg;
  char line[80];
  for (int i = 0; i < WRITER_LINES; ++i) {
    unsigned long n = make_line(line, id, i);
    if (i & 1)
      fputs(line, g_shared);
    else
      fwrite(line, 1, n, g_shared);
  }
  HostPostEvent(g_writer_done[id]);
}

XT_TEST(threads_write_whole_lines) {
  g_shared = fopen("sr_thr", "w");
  XT_REQUIRE(g_shared != 0);
  XT_EQ(setvbuf(g_shared, 0, _IOFBF, 97), 0); /* lines cross buffer ends */
  for (int t = 0; t < WRITERS; ++t) {
    XT_REQUIRE(HostCreateEvent(0, &g_writer_done[t], 0, 0) == 0);
    XT_REQUIRE(_beginthread(writer, 0, 65536, (void *)(unsigned long)t) != -1);
  }
  for (int t = 0; t < WRITERS; ++t) {
    XT_EQ(HostWaitEvent(g_writer_done[t], HOST_WAIT_FOREVER), 0);
    HostCloseEvent(g_writer_done[t]);
  }
  XT_EQ(fclose(g_shared), 0);
  FILE *f = fopen("sr_thr", "r");
  XT_REQUIRE(f != 0);
  int next[WRITERS] = {0}, lines = 0, torn = 0;
  char got[96], want[96];
  while (fgets(got, sizeof got, f)) {
    ++lines;
    int id = got[0] == 'T' ? got[1] - '0' : -1;
    if (id < 0 || id >= WRITERS || next[id] >= WRITER_LINES) {
      ++torn;
      continue;
    }
    make_line(want, id, next[id]++);
    torn += strcmp(got, want) != 0;
  }
  XT_EQ(fclose(f), 0);
  XT_EQ(lines, WRITERS * WRITER_LINES);
  XT_EQ(torn, 0);
  for (int t = 0; t < WRITERS; ++t) XT_EQ(next[t], WRITER_LINES);
  rm("sr_thr");
}

/* Single bytes from four threads on one stream: the inline getc and putc
   meet a lock that another thread holds, and release one that others wait
   for. Every byte goes in once and comes out once. */
#define BYTES_PER_THREAD 200000
static unsigned long g_seen[WRITERS][256];
static HEVENT g_gate; /* posted once every thread runs, so that they meet */

static void byte_writer(void *arg) {
  int id = (int)(unsigned long)arg;
  HostWaitEvent(g_gate, HOST_WAIT_FOREVER);
  for (int i = 0; i < BYTES_PER_THREAD; ++i) putc('A' + id, g_shared);
  HostPostEvent(g_writer_done[id]);
}

static void byte_reader(void *arg) {
  int id = (int)(unsigned long)arg, c;
  HostWaitEvent(g_gate, HOST_WAIT_FOREVER);
  while ((c = getc(g_shared)) != EOF) ++g_seen[id][c];
  HostPostEvent(g_writer_done[id]);
}

static void run_four(void (*fn)(void *)) {
  HostCreateEvent(0, &g_gate, 0, 0);
  for (int t = 0; t < WRITERS; ++t) {
    HostCreateEvent(0, &g_writer_done[t], 0, 0);
    _beginthread(fn, 0, 65536, (void *)(unsigned long)t);
  }
  HostSleep(20);
  HostPostEvent(g_gate);
  for (int t = 0; t < WRITERS; ++t) {
    HostWaitEvent(g_writer_done[t], HOST_WAIT_FOREVER);
    HostCloseEvent(g_writer_done[t]);
  }
  HostCloseEvent(g_gate);
}

XT_TEST(threads_share_single_bytes) {
  g_shared = fopen("sr_thb", "wb");
  XT_REQUIRE(g_shared != 0);
  run_four(byte_writer);
  XT_EQ(fclose(g_shared), 0);
  XT_EQ(file_size("sr_thb"), WRITERS * BYTES_PER_THREAD);
  g_shared = fopen("sr_thb", "rb");
  XT_REQUIRE(g_shared != 0);
  run_four(byte_reader);
  XT_EQ(feof(g_shared), 1);
  XT_EQ(fclose(g_shared), 0);
  for (int c = 'A'; c < 'A' + WRITERS; ++c) {
    unsigned long n = 0;
    for (int t = 0; t < WRITERS; ++t) n += g_seen[t][c];
    XT_EQ(n, BYTES_PER_THREAD);
  }
  rm("sr_thb");
}

/* ---- failures ------------------------------------------------------------ */

/* Puts an open handle of `name` at handle number h. */
static int handle_back(unsigned long h, const char *name) {
  unsigned long g, action, target = h;
  if (HostOpen(name, &g, &action, 0, 0, 0x12, 0x42, 0) != 0) return -1;
  if (g == h) return 0;
  int rc = HostDupHandle(g, &target) != 0 || target != h;
  HostClose(g);
  return rc;
}

XT_TEST(closed_handle_under_a_stream) {
  FILE *f = fopen("sr_ch", "wb");
  XT_REQUIRE(f != 0);
  XT_EQ(fputs("kept bytes", f), 10);
  unsigned long h = f->_handle;
  XT_EQ(HostClose(h), 0);
  errno = 0;
  _doserrno = 0;
  XT_EQ(fflush(f), -1);
  XT_EQ(errno, EHOSTERR);
  XT_EQ(_doserrno, 6);
  XT_EQ(ferror(f), 2);
  /* What is waiting cannot go, and closing says so; the stream is released
     all the same. */
  errno = 0;
  _doserrno = 0;
  XT_EQ(fclose(f), -1);
  XT_EQ(errno, EHOSTERR);
  XT_EQ(_doserrno, 6);
  int listed = 0;
  for (FILE *p = _PGLOBAL_PTR->stream_list; p; p = p->_next) listed += p == f;
  XT_EQ(listed, 0);

  XT_REQUIRE(put_file("sr_ch", "abc", 3) == 0);
  FILE *r = fopen("sr_ch", "rb");
  XT_REQUIRE(r != 0);
  h = r->_handle;
  XT_EQ(HostClose(h), 0);
  errno = 0;
  _doserrno = 0;
  XT_EQ(getc(r), EOF);
  XT_EQ(errno, EHOSTERR);
  XT_EQ(_doserrno, 6);
  XT_EQ(ferror(r), 2);
  XT_EQ(feof(r), 0);
  char b[4];
  errno = 0;
  XT_EQ(fread(b, 1, 3, r), 0);
  XT_EQ(errno, EERRFLAG);
  XT_REQUIRE(handle_back(h, "sr_ch2") == 0);
  XT_EQ(fclose(r), 0);
  rm("sr_ch");
  rm("sr_ch2");
}

/* ---- wide characters ----------------------------------------------------- */

XT_TEST(wide_in_a_single_byte_code_page) {
  /* The default code page (850) has no lead bytes. */
  FILE *f = fopen("sr_w1", "w+b");
  XT_REQUIRE(f != 0);
  XT_EQ(fputwc(L'A', f), L'A');
  XT_EQ(putwc(0xE9, f), 0xE9);
  errno = 0;
  XT_EQ(fputwc(0x8140, f), WEOF); /* 0x81 leads nothing here */
  XT_EQ(errno, EILSEQ);
  XT_EQ(ferror(f), 0);
  XT_EQ(fputws(L"xy\n", f), 3);
  rewind(f);
  XT_EQ(fgetwc(f), L'A');
  XT_EQ(getwc(f), 0xE9);
  errno = 0;
  XT_EQ(ungetwc(0x8140, f), WEOF);
  XT_EQ(errno, EILSEQ);
  errno = 0;
  XT_EQ(ungetwc(WEOF, f), WEOF);
  XT_EQ(errno, EUNGETEOF);
  XT_EQ(ungetwc(L'q', f), L'q');
  wchar_t ws[8];
  XT_CHECK(fgetws(ws, 8, f) == ws && ws[0] == L'q' && ws[1] == L'x' && ws[2] == L'y' &&
           ws[3] == L'\n' && ws[4] == 0);
  XT_CHECK(fgetws(ws, 8, f) == 0 && feof(f) == 1);
  XT_CHECK(fgetws(ws, 0, f) == 0);
  XT_EQ(fclose(f), 0);
  rm("sr_w1");
}

/* ---- cases run alone ------------------------------------------------------ */

#define FAIL_UNLESS(n, cond) \
  do {                       \
    if (!(cond)) return n;   \
  } while (0)

/* Under XRUN_CODEPAGE=932: lead bytes 0x81 to 0x9F and 0xE0 to 0xFC. */
static int wide_dbcs(void) {
  const unsigned char *t = _PGLOBAL_PTR->lead_byte_table;
  FAIL_UNLESS(1, MB_CUR_MAX == 2 && t && t[0] == 0x81 && t[1] == 0x9F);
  FILE *f = fopen("sr_w2", "w+b");
  FAIL_UNLESS(2, f != 0);
  FAIL_UNLESS(3, fputwc(0x8140, f) == 0x8140 && fputwc(L'A', f) == L'A');
  errno = 0;
  FAIL_UNLESS(4, fputwc(0x81, f) == WEOF && errno == EILSEQ); /* a lead byte alone */
  FAIL_UNLESS(5, ferror(f) == 0);
  errno = 0;
  FAIL_UNLESS(6, fputwc(0x8100, f) == WEOF && errno == EILSEQ); /* a trail byte of 0 */
  errno = 0;
  FAIL_UNLESS(7, fputwc(0x4142, f) == WEOF && errno == EILSEQ); /* 0x41 leads nothing */
  static const wchar_t ws[] = {0xE040, L'z', L'\n', 0x9F7E, 0};
  FAIL_UNLESS(8, fputws(ws, f) == 4);
  static const wchar_t bad[] = {L'k', 0x4142, L'm', 0};
  errno = 0;
  FAIL_UNLESS(9, fputws(bad, f) == -1 && errno == EILSEQ); /* stops at the bad one */
  FAIL_UNLESS(10, fputc(0x81, f) == 0x81);                 /* a lead byte at the end */
  rewind(f);
  unsigned char raw[16];
  FAIL_UNLESS(11, fread(raw, 1, sizeof raw, f) == 11);
  FAIL_UNLESS(12, bytes_eq(raw, "\x81\x40" "A\xE0\x40z\n\x9F\x7Ek\x81", 11));
  rewind(f);
  FAIL_UNLESS(13, fgetwc(f) == 0x8140 && getwc(f) == L'A');
  /* Pushed back as two bytes, read as one character again. */
  FAIL_UNLESS(14, ungetwc(0x8140, f) == 0x8140 && f->_npush == 2 && fgetwc(f) == 0x8140);
  FAIL_UNLESS(15, ungetc('a', f) == 'a');
  errno = 0;
  FAIL_UNLESS(16, ungetwc(0x8140, f) == WEOF && errno == EPUSHBACK && f->_npush == 1);
  errno = 0;
  FAIL_UNLESS(17, ungetwc(0x81, f) == WEOF && errno == EILSEQ);
  FAIL_UNLESS(18, fgetwc(f) == L'a');
  wchar_t line[8];
  FAIL_UNLESS(19, fgetws(line, 8, f) == line && line[0] == 0xE040 && line[1] == L'z' &&
                      line[2] == L'\n' && line[3] == 0);
  /* The lead byte at the end has no trail byte (EILSEQ); the characters
     before it come back, and the stream goes on. */
  errno = 0;
  FAIL_UNLESS(20, fgetws(line, 8, f) == line && line[0] == 0x9F7E && line[1] == L'k' && line[2] == 0);
  FAIL_UNLESS(21, errno == EILSEQ && ferror(f) == 0);
  FAIL_UNLESS(22, fgetwc(f) == WEOF && feof(f) == 1 && fgetws(line, 8, f) == 0);
  FAIL_UNLESS(23, fclose(f) == 0);
  /* A lead byte followed by 0. */
  FAIL_UNLESS(24, put_file("sr_w2", "\x82\x00", 2) == 0);
  f = fopen("sr_w2", "rb");
  errno = 0;
  FAIL_UNLESS(25, f && fgetwc(f) == WEOF && errno == EILSEQ);
  fclose(f);
  rm("sr_w2");
  return 0;
}

/* Standard error is line buffered: a line goes out at its line feed, the
   rest at exit. */
static int stderr_lines(void) {
  unsigned long w;
  fputs("ab", stderr);
  HostWrite(2, "|", 1, &w);
  fputs("c\nd", stderr);
  HostWrite(2, "#", 1, &w);
  return 0;
}

/* On a terminal (run_prompt.py): a prompt without a line end shows before
   the input is read, on standard output and on another line-buffered
   stream alike. */
static int prompt(void) {
  char name[64], age[16];
  FILE *tty = fopen("/dev/tty", "w");
  FAIL_UNLESS(1, tty && tty->_buffering == _IOLBF && stdout->_buffering == _IOLBF);
  printf("Name: ");
  FAIL_UNLESS(2, fgets(name, sizeof name, stdin) != 0);
  name[strcspn(name, "\r\n")] = 0;
  fputs("Age: ", tty);
  FAIL_UNLESS(3, fgets(age, sizeof age, stdin) != 0);
  age[strcspn(age, "\r\n")] = 0;
  printf("%s is %s\n", name, age);
  FAIL_UNLESS(4, fclose(tty) == 0);
  return 0;
}

/* Standard output is a pipe into `head -1` (run_stream_cases.sh
   broken_pipe): a program that never looks at what its writes give ends
   once head has gone, as the system's default for a broken pipe has it. */
static int yes_loop(void) {
  for (;;) puts("y");
  return 1;
}

/* The same pipe, but the program was started with SIGPIPE ignored: every
   write that meets the broken pipe fails with EPIPE and the host's code
   109, whether some of its bytes went before or none did. */
static int pipe_errors(void) {
  static char block[256 * 1024];
  memset(block, 'p', sizeof block);
  int k;
  for (k = 0; k < 100 && fwrite(block, 1, sizeof block, stdout) == sizeof block; ++k) continue;
  FAIL_UNLESS(1, k < 100);
  FAIL_UNLESS(2, errno == EPIPE && _doserrno == HOST_BROKEN_PIPE && ferror(stdout));
  for (int i = 0; i < 3; ++i) {
    clearerr(stdout);
    errno = 0;
    _doserrno = 0;
    FAIL_UNLESS(3, fputs("more\n", stdout) == 5);
    FAIL_UNLESS(4, fflush(stdout) == EOF && errno == EPIPE && _doserrno == HOST_BROKEN_PIPE);
  }
  errno = 0;
  _doserrno = 0;
  FAIL_UNLESS(5, _write(1, block, sizeof block) == -1 && errno == EPIPE &&
                     _doserrno == HOST_BROKEN_PIPE);
  return 0;
}

/* Whatever the streams hold when the program ends is written. */
static int exit_flush(const char *file) {
  FILE *f = fopen(file, "w");
  if (!f) return 1;
  fputs("file data\n", f);
  fputc('+', f);
  /* A stream whose error indicator is set keeps what it accepted too. */
  char spoilt[300];
  strcpy(spoilt, file);
  strcat(spoilt, ".err");
  FILE *g = fopen(spoilt, "wb");
  if (!g) return 2;
  fputs("kept", g);
  if (fgetc(g) != EOF || !ferror(g)) return 3;
  fputs("out data\n", stdout);
  putchar('!');
  puts("");
  fputs("err", stderr);
  exit(7);
}

/* Standard input is a pipe holding "ab", Ctrl-Z, "cd" whose writer stays
   open (run_cases.sh pipe). */
static int pipe_stdin(void) {
  fpos_t p;
  FAIL_UNLESS(1, stdin->_sflags & 0x80);
  errno = 0;
  FAIL_UNLESS(2, fseek(stdin, 0, SEEK_SET) != 0 && errno == ENOSEEK && ferror(stdin) == 2);
  clearerr(stdin);
  errno = 0;
  FAIL_UNLESS(3, ftell(stdin) == -1 && errno == ENOSEEK);
  errno = 0;
  FAIL_UNLESS(4, fgetpos(stdin, &p) != 0 && errno == ENOSEEK && p.__pos == -1);
  errno = 0;
  FAIL_UNLESS(5, fsetpos(stdin, &p) != 0 && errno == ENOSEEK);
  clearerr(stdin);
  errno = 0;
  rewind(stdin);
  FAIL_UNLESS(6, errno == ENOSEEK && ferror(stdin) == 0);
  FAIL_UNLESS(7, getc(stdin) == 'a' && getc(stdin) == 'b');
  /* The Ctrl-Z ends a text device's data, for good: no wait for more. */
  FAIL_UNLESS(8, getc(stdin) == EOF && feof(stdin) == 1);
  clearerr(stdin);
  FAIL_UNLESS(9, getc(stdin) == EOF);
  return 0;
}

/* Standard input is a pipe that stays empty; the runner sends an interrupt
   while getc waits. The read is abandoned; the handler runs when getc has
   returned. */
static volatile int g_seen_in_handler = -1;
static volatile int g_getc_returned;
static void on_interrupt(int sig) {
  (void)sig;
  g_seen_in_handler = g_getc_returned;
}
static int interrupt_read(void) {
  unsigned long w;
  signal(SIGINT, on_interrupt);
  HostWrite(1, "READY\n", 6, &w);
  int c = getc(stdin);
  int e = errno, dos = _doserrno;
  g_getc_returned = 1;
  FAIL_UNLESS(1, c == EOF);
  FAIL_UNLESS(2, g_seen_in_handler == 0); /* after the return, not during the read */
  FAIL_UNLESS(3, ferror(stdin) == 2 && e == EHOSTERR && dos == HOST_INTERRUPT);
  HostWrite(1, "abandoned\n", 10, &w);
  return 0;
}

/* The runner lets files grow to 10 KiB only, then lifts the limit when
   told READY (it creates FILE.go). Bytes that could not be written when the
   disk was full are written afterwards, none lost and none twice. */
static int disk_full(const char *file) {
  static unsigned char data[16000];
  static char text_name[300], go[300], got[40000];
  size_t k;
  unsigned long s = 7, w;
  for (unsigned i = 0; i < sizeof data; ++i) data[i] = (unsigned char)next_rand(&s);
  strcpy(text_name, file);
  strcat(text_name, ".txt");
  strcpy(go, file);
  strcat(go, ".go");

  FILE *b = fopen(file, "wb"), *t = fopen(text_name, "w");
  FAIL_UNLESS(1, b && t);
  size_t accepted = 0;
  for (k = 0; k < 16; ++k) {
    size_t n = fwrite(data + accepted, 1, 1000, b);
    accepted += n;
    if (n < 1000) break;
  }
  FAIL_UNLESS(2, k < 16 && errno == ENOSPC && ferror(b) == 2);
  FAIL_UNLESS(3, file_size(file) == 10240 && get_file(file, got, sizeof got) == 10240 &&
                     bytes_eq(got, data, 10240));
  FAIL_UNLESS(4, accepted > 10240 && b->_count == accepted - 10240);
  errno = 0;
  FAIL_UNLESS(5, fflush(b) == -1 && errno == EERRFLAG); /* it cannot go yet */

  /* Text: the disk fills in the middle of a line end (after "x" every
     pair starts at an odd offset); it is not left half written. */
  static char lfs[1000];
  memset(lfs, '\n', sizeof lfs);
  FAIL_UNLESS(6, fputc('x', t) == 'x');
  size_t lines = 0;
  for (k = 0; k < 16; ++k) {
    size_t n = fwrite(lfs, 1, sizeof lfs, t);
    lines += n;
    if (n < sizeof lfs) break;
  }
  FAIL_UNLESS(7, k < 16 && errno == ENOSPC && ferror(t) == 2 && file_size(text_name) <= 10240);
  HostWrite(1, "READY\n", 6, &w);
  for (int i = 0; i < 600 && file_size(go) < 0; ++i) HostSleep(50);
  FAIL_UNLESS(8, file_size(go) >= 0);

  clearerr(b);
  FAIL_UNLESS(9, fwrite(data + accepted, 1, sizeof data - accepted, b) == sizeof data - accepted);
  FAIL_UNLESS(10, fclose(b) == 0);
  FAIL_UNLESS(11, get_file(file, got, sizeof got) == (long)sizeof data && bytes_eq(got, data, sizeof data));
  clearerr(t);
  for (; lines < 16000; lines += sizeof lfs - lines % sizeof lfs)
    FAIL_UNLESS(12, fwrite(lfs, 1, sizeof lfs - lines % sizeof lfs, t) == sizeof lfs - lines % sizeof lfs);
  FAIL_UNLESS(13, fclose(t) == 0);
  long n = get_file(text_name, got, sizeof got);
  FAIL_UNLESS(14, n == 1 + 2 * 16000 && got[0] == 'x');
  for (long i = 1; i < n; i += 2) FAIL_UNLESS(15, got[i] == '\r' && got[i + 1] == '\n');
  rm(text_name);
  rm(go);
  return 0;
}

/* The runner sends interrupts, one at a time (each after the handler has
   said it is ready for the next), while the file is read over and over:
   by getc through a buffer, the handler taking one byte with getc itself,
   and by unbuffered fread of 64 KiB blocks straight from the file. A
   signal deferred in the middle of getc must not meet the stream half
   changed, and a read that a signal interrupts after it has taken its
   bytes must keep them: every pass sees every byte once. A read abandoned
   before it took anything fails with HOST_INTERRUPT and is tried again. */
#define SR_BYTES (1u << 20)
static FILE *volatile g_sig_stream;
static volatile unsigned long g_signals, g_handler_count, g_handler_sum;
static unsigned byte_of(unsigned long i) { return (unsigned)((i * 7u + (i >> 12)) & 0xFF); }
static void on_read_interrupt(int sig) {
  unsigned long w;
  FILE *f = g_sig_stream;
  if (f) {
    int c = getc(f);
    if (c != EOF) {
      ++g_handler_count;
      g_handler_sum += (unsigned long)c;
    }
  }
  ++g_signals;
  signal(sig, on_read_interrupt);
  HostWrite(1, "+\n", 2, &w);
}
/* A read failure that is an abandoned read: cleared, to be tried again. */
static int abandoned(FILE *f) {
  if (!ferror(f) || _doserrno != HOST_INTERRUPT) return 0;
  clearerr(f);
  return 1;
}
static int signal_reads(const char *file) {
  static unsigned char block[65536];
  unsigned long w, total = 0;
  FILE *f = fopen(file, "wb");
  FAIL_UNLESS(1, f != 0);
  for (unsigned long i = 0; i < SR_BYTES; ++i) {
    total += byte_of(i);
    FAIL_UNLESS(2, putc((int)byte_of(i), f) != EOF);
  }
  FAIL_UNLESS(3, fclose(f) == 0);
  signal(SIGINT, on_read_interrupt);
  HostWrite(1, "READY\n", 6, &w);
  for (unsigned pass = 0; g_signals < 40 || pass < 4; ++pass) {
    FAIL_UNLESS(4, pass < 100000);
    f = fopen(file, "rb");
    FAIL_UNLESS(5, f != 0);
    if (pass % 2 == 0) {
      unsigned long count = 0, sum = 0;
      g_handler_count = g_handler_sum = 0;
      g_sig_stream = f;
      for (;;) {
        int c = getc(f);
        if (c != EOF) {
          ++count;
          sum += (unsigned long)c;
        } else if (!abandoned(f)) {
          break;
        }
      }
      g_sig_stream = 0;
      FAIL_UNLESS(6, feof(f) && !ferror(f));
      FAIL_UNLESS(7, count + g_handler_count == SR_BYTES && sum + g_handler_sum == total);
    } else {
      FAIL_UNLESS(8, setvbuf(f, 0, _IONBF, 0) == 0);
      unsigned long pos = 0;
      for (;;) {
        size_t n = fread(block, 1, sizeof block, f);
        for (size_t k = 0; k < n; ++k) FAIL_UNLESS(9, block[k] == byte_of(pos + k));
        pos += n;
        if (n < sizeof block && !abandoned(f)) break;
      }
      FAIL_UNLESS(10, feof(f) && !ferror(f) && pos == SR_BYTES);
    }
    FAIL_UNLESS(11, fclose(f) == 0);
  }
  signal(SIGINT, SIG_IGN);
  rm(file);
  return 0;
}

/* ---- holding a stream across calls: flockfile --------------------------- */

static FILE *g_held;
static unsigned long g_other_started, g_other_done;
static volatile int g_other_try;

static void other_writes(void *arg) {
  (void)arg;
  HostPostEvent(g_other_started);
  fputs("T", g_held); /* waits while the main thread holds the stream */
  HostPostEvent(g_other_done);
}

static void other_tries(void *arg) {
  (void)arg;
  g_other_try = ftrylockfile(g_held);
  if (g_other_try == 0) funlockfile(g_held);
  HostPostEvent(g_other_done);
}

/* The other thread holds the stream for a while, writes, lets go. */
static void other_holds(void *arg) {
  (void)arg;
  flockfile(g_held);
  HostPostEvent(g_other_started);
  HostSleep(50);
  fputs("1", g_held);
  funlockfile(g_held);
  HostPostEvent(g_other_done);
}

static void make_events(void) {
  XT_REQUIRE(HostCreateEvent(0, &g_other_started, 0, 0) == 0);
  XT_REQUIRE(HostCreateEvent(0, &g_other_done, 0, 0) == 0);
}

static void close_events(void) {
  HostCloseEvent(g_other_started);
  HostCloseEvent(g_other_done);
}

XT_TEST(flockfile_holds_a_stream_across_calls) {
  char out[16];
  make_events();
  g_held = fopen("sr_hold", "wb");
  XT_REQUIRE(g_held != 0);
  flockfile(g_held);
  flockfile(g_held); /* again: counted */
  XT_REQUIRE(_beginthread(other_writes, 0, 65536, 0) != -1);
  XT_EQ(HostWaitEvent(g_other_started, HOST_WAIT_FOREVER), 0);
  for (int i = 0; i < 4; ++i) {
    XT_EQ(putc_unlocked('A', g_held), 'A');
    HostSleep(10); /* time for the other thread to try */
  }
  XT_CHECK(fputs("B", g_held) >= 0);        /* the holder's own locking calls go on */
  XT_EQ((putc_unlocked)('C', g_held), 'C'); /* the function form */
  XT_EQ(fprintf(g_held, "%d", 7), 1);
  funlockfile(g_held);
  XT_EQ(HostWaitEvent(g_other_done, 100), HOST_TIMEOUT); /* held once more */
  funlockfile(g_held);
  XT_EQ(HostWaitEvent(g_other_done, HOST_WAIT_FOREVER), 0);
  funlockfile(g_held); /* not held: nothing happens */
  XT_EQ(fclose(g_held), 0);
  XT_EQ(get_file("sr_hold", out, sizeof out), 8);
  XT_CHECK(bytes_eq(out, "AAAABC7T", 8));
  close_events();
  rm("sr_hold");
}

XT_TEST(ftrylockfile_fails_while_another_thread_holds) {
  make_events();
  g_held = fopen("sr_try", "w");
  XT_REQUIRE(g_held != 0);
  XT_EQ(ftrylockfile(g_held), 0);
  XT_EQ(ftrylockfile(g_held), 0); /* the holder again */
  XT_REQUIRE(_beginthread(other_tries, 0, 65536, 0) != -1);
  XT_EQ(HostWaitEvent(g_other_done, HOST_WAIT_FOREVER), 0);
  HostResetEvent(g_other_done);
  XT_CHECK(g_other_try != 0);
  funlockfile(g_held);
  funlockfile(g_held);
  XT_REQUIRE(_beginthread(other_tries, 0, 65536, 0) != -1);
  XT_EQ(HostWaitEvent(g_other_done, HOST_WAIT_FOREVER), 0);
  XT_EQ(g_other_try, 0);
  XT_EQ(fclose(g_held), 0);
  close_events();
  rm("sr_try");
}

XT_TEST(getc_unlocked_reads_a_held_text_stream) {
  char got[32];
  int n = 0, c;
  XT_REQUIRE(put_file("sr_unl", "one\r\ntwo\r\n", 10) == 0);
  FILE *f = fopen("sr_unl", "r");
  XT_REQUIRE(f != 0);
  flockfile(f);
  while ((c = getc_unlocked(f)) != EOF && n < 31) got[n++] = (char)c;
  got[n] = 0;
  XT_STREQ(got, "one\ntwo\n");
  XT_CHECK(feof(f));
  funlockfile(f);
  XT_EQ(fclose(f), 0);
  rm("sr_unl");
}

/* A stream closed while held is held no more: a stream made afterwards
   (perhaps in the same block) is locked as any other. */
XT_TEST(closing_a_held_stream_ends_the_hold) {
  char out[8];
  make_events();
  FILE *f = fopen("sr_cl1", "w");
  XT_REQUIRE(f != 0);
  flockfile(f);
  XT_EQ(fclose(f), 0);
  g_held = fopen("sr_cl2", "wb");
  XT_REQUIRE(g_held != 0);
  XT_REQUIRE(_beginthread(other_holds, 0, 65536, 0) != -1);
  XT_EQ(HostWaitEvent(g_other_started, HOST_WAIT_FOREVER), 0);
  XT_CHECK(fputs("2", g_held) >= 0); /* waits for the other thread */
  XT_EQ(HostWaitEvent(g_other_done, HOST_WAIT_FOREVER), 0);
  XT_EQ(fclose(g_held), 0);
  XT_EQ(get_file("sr_cl2", out, sizeof out), 2);
  XT_CHECK(bytes_eq(out, "12", 2));
  close_events();
  rm("sr_cl1");
  rm("sr_cl2");
}

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "wide_dbcs") == 0) return wide_dbcs();
  if (argc == 2 && strcmp(argv[1], "stderr_lines") == 0) return stderr_lines();
  if (argc == 2 && strcmp(argv[1], "prompt") == 0) return prompt();
  if (argc == 2 && strcmp(argv[1], "yes_loop") == 0) return yes_loop();
  if (argc == 2 && strcmp(argv[1], "pipe_errors") == 0) return pipe_errors();
  if (argc == 3 && strcmp(argv[1], "exit_flush") == 0) return exit_flush(argv[2]);
  if (argc == 2 && strcmp(argv[1], "pipe_stdin") == 0) return pipe_stdin();
  if (argc == 2 && strcmp(argv[1], "interrupt_read") == 0) return interrupt_read();
  if (argc == 3 && strcmp(argv[1], "disk_full") == 0) return disk_full(argv[2]);
  if (argc == 3 && strcmp(argv[1], "signal_reads") == 0) return signal_reads(argv[2]);
  return xt_run(argc, argv);
}
