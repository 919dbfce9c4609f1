// msgc.cpp - the message compiler: turns a message source into the binary
// message file that the host's message service (HostGetMessage) reads.
//
//   xrun-msgc [-o OUTPUT] SOURCE
//
// It runs on the build machine, so it is an ordinary host program.
//
// Source, one item per line:
//   # ...            a comment (also a blank line)
//   .base N          add N to the numbers of the entries that follow
//   NUMBER TEXT      one message; TEXT runs to the end of the line, without
//                    leading and trailing blanks
//   NUMBER "TEXT"    the same, taken exactly as quoted, with the escapes
//                    \" \\ \n \r \t and \xHH
// Placeholders %1 .. %9 in a text stand for the inserts of the message; the
// compiler keeps them as they are.
//
// Output, all integers little-endian:
//   0   "XMSG"           magic
//   4   u16 version (1), u16 reserved (0)
//   8   u32 n            number of messages
//   12  u32 size         size of the whole file
//   16  u32 checksum     FNV-1a over bytes 20 .. size
//   20  n entries        u32 number, u32 offset, u32 length; numbers rising
//   ..  the texts        not terminated
// The header, the bounds of every entry and the checksum let a reader tell
// a damaged or foreign file from a message file.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

const char *g_source = "";
int g_errors = 0;

void error(int line, const std::string &what) {
  std::fprintf(stderr, "%s:%d: %s\n", g_source, line, what.c_str());
  ++g_errors;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a decimal number at s[i]; false if there is none or it is too big.
bool read_number(const std::string &s, size_t &i, uint64_t &value) {
  size_t start = i;
  value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    value = value * 10 + (uint64_t)(s[i] - '0');
    if (value > 0xFFFFFFFFull) return false;
    ++i;
  }
  return i > start;
}

// The text of a quoted entry, starting after the opening quote.
bool read_quoted(const std::string &s, size_t i, int line, std::string &out) {
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      for (++i; i < s.size(); ++i)
        if (!is_blank(s[i])) {
          error(line, "text after the closing quote");
          return false;
        }
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == s.size()) break;
    switch (s[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        int hi = i + 1 < s.size() ? hex_value(s[i + 1]) : -1;
        int lo = i + 2 < s.size() ? hex_value(s[i + 2]) : -1;
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
          error(line, "\\x needs two hexadecimal digits, not 00");
          return false;
        }
        out += (char)(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        error(line, std::string("unknown escape \\") + s[i]);
        return false;
    }
  }
  error(line, "no closing quote");
  return false;
}

void put32(std::string &out, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) out[at + k] = (char)((v >> (8 * k)) & 0xFF);
}

uint32_t fnv1a(const std::string &s, size_t from) {
  uint32_t h = 2166136261u;
  for (size_t i = from; i < s.size(); ++i) h = (h ^ (unsigned char)s[i]) * 16777619u;
  return h;
}

std::string build(const std::map<uint32_t, std::string> &messages) {
  const size_t header = 20, entry = 12;
  size_t texts = header + entry * messages.size();
  std::string out(texts, '\0');
  std::memcpy(&out[0], "XMSG", 4);
  out[4] = 1;  // version 1, reserved 0
  size_t k = 0;
  for (const auto &[number, text] : messages) {
    size_t at = header + entry * k++;
    put32(out, at, number);
    put32(out, at + 4, (uint32_t)out.size());
    put32(out, at + 8, (uint32_t)text.size());
    out += text;
  }
  put32(out, 8, (uint32_t)messages.size());
  put32(out, 12, (uint32_t)out.size());
  put32(out, 16, fnv1a(out, header));
  return out;
}

}  // namespace

int main(int argc, char **argv) {
  const char *output = nullptr;
  int i = 1;
  if (i + 1 < argc && std::strcmp(argv[i], "-o") == 0) {
    output = argv[i + 1];
    i += 2;
  }
  if (i + 1 != argc || !output) {
    std::fprintf(stderr, "usage: xrun-msgc -o OUTPUT SOURCE\n");
    return 2;
  }
  g_source = argv[i];
  std::ifstream in(g_source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "xrun-msgc: cannot read %s: %s\n", g_source, std::strerror(errno));
    return 1;
  }

  std::map<uint32_t, std::string> messages;
  std::map<uint32_t, int> defined_at;
  uint64_t base = 0;
  std::string s;
  for (int line = 1; std::getline(in, s); ++line) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    size_t p = 0;
    while (p < s.size() && is_blank(s[p])) ++p;
    if (p == s.size() || s[p] == '#') continue;
    if (s.compare(p, 5, ".base") == 0) {
      p += 5;
      while (p < s.size() && is_blank(s[p])) ++p;
      if (!read_number(s, p, base) || p != s.size()) error(line, ".base needs one number");
      continue;
    }
    uint64_t number;
    if (!read_number(s, p, number)) {
      error(line, "expected a message number");
      continue;
    }
    number += base;
    if (number > 0xFFFFFFFFull) {
      error(line, "message number too large");
      continue;
    }
    if (p < s.size() && !is_blank(s[p])) {
      error(line, "expected a blank after the message number");
      continue;
    }
    while (p < s.size() && is_blank(s[p])) ++p;
    std::string text;
    if (p < s.size() && s[p] == '"') {
      if (!read_quoted(s, p + 1, line, text)) continue;
    } else {
      size_t end = s.size();
      while (end > p && is_blank(s[end - 1])) --end;
      text = s.substr(p, end - p);
    }
    if (text.find('\0') != std::string::npos) {
      error(line, "a text cannot hold a NUL byte");
      continue;
    }
    auto [it, fresh] = messages.emplace((uint32_t)number, text);
    if (!fresh) {
      error(line, "message " + std::to_string(number) + " already defined on line " +
                      std::to_string(defined_at[(uint32_t)number]));
      continue;
    }
    defined_at[(uint32_t)number] = line;
  }
  if (g_errors) return 1;
  if (messages.empty()) {
    std::fprintf(stderr, "%s: no messages\n", g_source);
    return 1;
  }

  std::string bytes = build(messages);
  // Write beside the target and rename, so that a failed run never leaves
  // a half-written message file behind.
  std::string tmp = std::string(output) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    if (!out.flush()) {
      std::fprintf(stderr, "xrun-msgc: cannot write %s\n", tmp.c_str());
      std::remove(tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), output) != 0) {
    std::fprintf(stderr, "xrun-msgc: cannot rename %s to %s: %s\n", tmp.c_str(), output,
                 std::strerror(errno));
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
