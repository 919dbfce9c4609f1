#!/usr/bin/env bash
# test_msgc.sh MSGC - the message compiler: the exact file it writes, the
# source syntax, and the errors it refuses with (no file left behind).
set -u
msgc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok   $*"; }
hex() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# 1. One message: header, entry, text, byte for byte.
printf '.base 5000\n7 Hi\n' >one.txt
want="58 4d 53 47 01 00 00 00 01 00 00 00 22 00 00 00 c2 a7 53 2b"   # magic, version, n, size, sum
want+=" 8f 13 00 00 20 00 00 00 02 00 00 00 48 69"                     # 5007 at 32, 2 bytes: "Hi"
if "$msgc" -o one.msg one.txt && [ "$(hex one.msg)" = "$want" ]; then
  pass "file layout"
else
  fail "file layout: $(hex one.msg 2>/dev/null)"
fi

# 2. Syntax: comments, blank lines, trimming, quotes and escapes, CR LF,
#    entries out of order (the file sorts them), a second .base.
printf '# c\n\n  3   trimmed text   \r\n1 "  \\"q\\" \\\\ \\t\\r\\n\\x41 "\n.base 10\n2 x\n' >syntax.txt
"$msgc" -o syntax.msg syntax.txt || fail "syntax source refused"
# entries: 1, 3, 12 with their lengths; texts in number order
got=$(hex syntax.msg)
entries=$(echo "$got" | cut -d' ' -f21-56)
want_entries="01 00 00 00 38 00 00 00 0d 00 00 00 03 00 00 00 45 00 00 00 0c 00 00 00"
want_entries+=" 0c 00 00 00 51 00 00 00 01 00 00 00"
tail -c +57 syntax.msg >texts.bin
printf '  "q" \\ \t\r\nA trimmed textx' >want_texts.bin
if [ "$entries" = "$want_entries" ] && cmp -s texts.bin want_texts.bin; then
  pass "source syntax"
else
  fail "source syntax: entries [$entries] texts [$(hex texts.bin)]"
fi

# 3. Refused sources: exit status 1, the line named, no output file.
refuse() {
  local name=$1 text=$2 line=$3
  printf "$text" >bad.txt
  rm -f bad.msg
  local err
  err=$("$msgc" -o bad.msg bad.txt 2>&1)
  local rc=$?
  if [ $rc = 1 ] && [ ! -e bad.msg ] && [ ! -e bad.msg.tmp ] &&
     { [ -z "$line" ] || [[ "$err" == *"bad.txt:$line:"* ]]; }; then
    pass "refuses $name"
  else
    fail "refuses $name (status $rc, output: $err)"
  fi
}
refuse "a duplicate number" '1 a\n.base 1\n0 b\n' 3
refuse "a line without a number" '1 a\nxyz\n' 2
refuse "a number above 32 bits" '4294967296 a\n' 1
refuse "a number that .base pushes above 32 bits" '.base 4294967295\n1 a\n' 2
refuse "a bad .base" '.base x\n' 1
refuse "no blank after the number" '12abc\n' 1
refuse "an unclosed quote" '1 "abc\n' 1
refuse "text after the closing quote" '1 "abc" d\n' 1
refuse "an unknown escape" '1 "a\\qb"\n' 1
refuse "a NUL escape" '1 "a\\x00"\n' 1
refuse "an incomplete hex escape" '1 "a\\x4"\n' 1
refuse "a source without messages" '# nothing\n' ""

# 4. A failed run leaves an existing output alone.
cp one.msg keep.msg
printf 'oops\n' >bad.txt
"$msgc" -o keep.msg bad.txt 2>/dev/null
if cmp -s one.msg keep.msg; then pass "failed run keeps the old file"; else fail "old file changed"; fi

# 5. Usage errors.
"$msgc" one.txt 2>/dev/null; [ $? = 2 ] && pass "no -o is a usage error" || fail "no -o accepted"
"$msgc" -o x.msg missing.txt 2>/dev/null; [ $? = 1 ] && [ ! -e x.msg ] &&
  pass "missing source" || fail "missing source"

[ $failures = 0 ] && echo "all message compiler checks passed"
exit $failures
