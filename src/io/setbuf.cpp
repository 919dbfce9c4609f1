// setbuf.cpp - setbuf: a caller's 4096-byte buffer, or none.
#include <stdio.h>

extern "C" void setbuf(FILE *f, char *buf) {
  if (buf)
    setvbuf(f, buf, _IOFBF, BUFSIZ);
  else
    setvbuf(f, nullptr, _IONBF, 0);
}
