// format_message.cpp - the formatting step of the runtime messages: fetch a
// text from the message file into a buffer behind an optional prefix, with
// fixed English texts when the file or the message is missing.
#include "core/message.h"

#include <xrun_host.h>

namespace xrun::core {

volatile int g_message_handle = 2;

namespace {

// Copies a built-in text into at most room bytes; returns its length.
unsigned long place(char *out, unsigned long room, const char *text) {
  unsigned long n = 0;
  for (; text[n] && n < room; ++n) out[n] = text[n];
  return n;
}

// The note for a message file that cannot serve a text, written straight
// to the message handle: the text itself is then cut or empty.
void internal_note(char which) {
  static const char head[] = "Internal library error in function: _GetErrMsg";
  char tail[5] = {'(', which, ')', '\r', '\n'};
  unsigned long w;
  int h = g_message_handle;
  HostWrite((unsigned long)h, head, sizeof head - 1, &w);
  HostWrite((unsigned long)h, tail, sizeof tail, &w);
}

}  // namespace

int format_message(int number, char *buf, size_t size, const char *prefix,
                   const char *const *inserts, int count) {
  if (size == 0) return 0;
  // The prefix leaves room for ": " and the terminator.
  size_t keep = size > 3 ? size - 3 : 0;
  if (keep > kPrefixMax) keep = kPrefixMax;
  size_t used = 0;
  if (prefix && *prefix && keep) {
    while (used < keep && prefix[used]) {
      buf[used] = prefix[used];
      ++used;
    }
    buf[used++] = ':';
    buf[used++] = ' ';
  }
  char *out = buf + used;
  unsigned long room = size - used - 1;  // keeps the terminator's byte
  if (room > kMessageRoom) room = kMessageRoom;
  unsigned long len = 0;
  HOSTRC rc = HostGetMessage(inserts, count > 0 ? (unsigned long)count : 0, out, room,
                             (unsigned long)number + kMessageFileBase, "QMX5.MSG", &len);
  if (len > room) len = room;
  switch (rc) {
    case HOST_MR_MID_NOT_FOUND:
      len = place(out, room, "Message not found in message file.");
      break;
    case HOST_FILE_NOT_FOUND:
      len = place(out, room, "Message file not found.");
      break;
    case HOST_MR_INSUFFICIENT_ROOM: internal_note('1'); break;
    case HOST_MR_UN_ACCESS: internal_note('2'); break;
    case HOST_MR_UN_PERFORM: internal_note('3'); break;
    default: break;
  }
  out[len] = 0;
  return (int)len;
}

}  // namespace xrun::core
