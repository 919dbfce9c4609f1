/* stdio_ops.c - stream reading and writing on a binary file of 64 MiB:
   character loops (fputc, putc, fgetc, getc), short lines (fputs, fgets)
   and 64 KiB blocks (fwrite, fread), each through a stream with the
   library's default buffer.
   Results: ticks per byte for the character loops, per line for the line
   functions, per block for the block functions. Each pass opens the file,
   runs its loop and closes the file (the close writes out what is left);
   every read pass checks the data it got back.

   Built with -fno-builtin, so that each call reaches the library in both
   builds. The file lives in /tmp (TMPDIR is not consulted, so that both
   builds use the same file system).
   bench-flags: -fno-builtin */
#include <stdio.h>
#include <string.h>

#include "bench.h"

#define FILE_BYTES (64u << 20)
#define BLOCK (64u << 10)
#define LINE_LEN 40u /* bytes per line, the line feed included */
#define NLINES (FILE_BYTES / LINE_LEN)

static const char *const path = "/tmp/xrun_bench_stdio.dat";
static char block[BLOCK];
static char initial[LINE_LEN + 1], line[LINE_LEN + 1];
static char got[LINE_LEN + 8];

enum { FPUTC, PUTC, FGETC, GETC, FPUTS, FGETS, FWRITE, FREAD, NOPS };
static const char *const op_names[NOPS] = {"fputc", "putc", "fgetc", "getc",
                                           "fputs_line", "fgets_line", "fwrite_64K", "fread_64K"};
static const uint64_t op_count[NOPS] = {FILE_BYTES, FILE_BYTES, FILE_BYTES, FILE_BYTES,
                                        NLINES, NLINES, FILE_BYTES / BLOCK, FILE_BYTES / BLOCK};

static FILE *open_or_fail(const char *mode) {
  FILE *f = fopen(path, mode);
  if (!f) bench_fail("fopen");
  return f;
}

/* The byte at offset i of the character passes. */
static inline int byte_at(uint32_t i) { return (int)((i * 7u + (i >> 12)) & 0xFF); }

static uint64_t run(int op) {
  FILE *f;
  uint32_t i;
  uint32_t sum = 0;
  uint64_t start = bench_cycles();
  switch (op) {
    case FPUTC:
    case PUTC:
      f = open_or_fail("wb");
      if (op == FPUTC) {
        for (i = 0; i < FILE_BYTES; ++i)
          if (fputc(byte_at(i), f) == EOF) bench_fail("fputc");
      } else {
        for (i = 0; i < FILE_BYTES; ++i)
          if (putc(byte_at(i), f) == EOF) bench_fail("putc");
      }
      if (fclose(f) != 0) bench_fail("fclose");
      break;
    case FGETC:
    case GETC: {
      int c;
      f = open_or_fail("rb");
      i = 0;
      if (op == FGETC) {
        while ((c = fgetc(f)) != EOF) sum += (uint32_t)c ^ (uint32_t)byte_at(i++);
      } else {
        while ((c = getc(f)) != EOF) sum += (uint32_t)c ^ (uint32_t)byte_at(i++);
      }
      fclose(f);
      if (i != FILE_BYTES || sum != 0) bench_fail("character read-back");
      break;
    }
    case FPUTS:
      memcpy(line, initial, sizeof line);
      f = open_or_fail("wb");
      for (i = 0; i < NLINES; ++i) {
        line[i % (LINE_LEN - 1)] ^= 1; /* every line differs a little */
        if (fputs(line, f) == EOF) bench_fail("fputs");
      }
      if (fclose(f) != 0) bench_fail("fclose");
      break;
    case FGETS:
      memcpy(line, initial, sizeof line);
      f = open_or_fail("rb");
      for (i = 0; fgets(got, sizeof got, f); ++i) {
        /* The byte this line changed, and its end. */
        uint32_t k = i % (LINE_LEN - 1);
        line[k] ^= 1;
        sum += (uint32_t)(got[k] != line[k]) + (uint32_t)(got[LINE_LEN - 1] != '\n') +
               (uint32_t)(got[LINE_LEN] != 0);
      }
      fclose(f);
      if (i != NLINES || sum != 0) bench_fail("line read-back");
      break;
    case FWRITE:
      f = open_or_fail("wb");
      for (i = 0; i < FILE_BYTES / BLOCK; ++i) {
        block[i] = (char)i;
        if (fwrite(block, 1, BLOCK, f) != BLOCK) bench_fail("fwrite");
      }
      if (fclose(f) != 0) bench_fail("fclose");
      break;
    case FREAD: {
      static char in[BLOCK];
      f = open_or_fail("rb");
      for (i = 0; fread(in, 1, BLOCK, f) == BLOCK; ++i)
        if (in[i] != (char)i || in[BLOCK - 1] != block[BLOCK - 1]) bench_fail("fread data");
      fclose(f);
      if (i != FILE_BYTES / BLOCK) bench_fail("block read-back");
      break;
    }
  }
  return bench_cycles() - start;
}

int main(int argc, char **argv) {
  uint32_t reps = bench_arg(argc, argv, 2, 3);
  uint64_t best[NOPS];
  for (uint32_t k = 0; k < LINE_LEN - 1; ++k) initial[k] = (char)('a' + k % 26);
  initial[LINE_LEN - 1] = '\n';
  for (uint32_t k = 0; k < BLOCK; ++k) block[k] = (char)(k * 13u);
  bench_begin();
  for (uint32_t rep = 0; bench_more(rep, reps); ++rep) {
    /* Each read pass reads what the pass before it wrote. */
    for (int op = 0; op < NOPS; ++op) {
      uint64_t t = run(op);
      if (rep == 0 || t < best[op]) best[op] = t;
    }
  }
  bench_remove(path);
  for (int op = 0; op < NOPS; ++op) bench_result(op_names[op], best[op], op_count[op]);
  bench_end();
  return 0;
}
