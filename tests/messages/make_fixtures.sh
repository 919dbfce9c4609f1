#!/usr/bin/env bash
# make_fixtures.sh MSGC DIR - builds the message files that the message
# tests read: sound ones compiled with the message compiler, and copies
# damaged in one way each.
#
#   DIR/fix/        GOOD.MSG and its damaged copies, DIR.MSG (a directory)
#   DIR/empty/      nothing
#   DIR/cwd/        HERE.MSG, found through an empty DPATH entry
#   DIR/long/       QMX5.MSG with texts of 139, 140 and 200 bytes
#   DIR/damaged/    QMX5.MSG with one text byte changed
#   DIR/unreadable/ QMX5.MSG that is a directory
set -eu
msgc=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"/fix "$dir"/empty "$dir"/cwd "$dir"/long "$dir"/damaged \
         "$dir"/unreadable/QMX5.MSG "$dir"/fix/DIR.MSG
src=$dir/src.txt

# Writes bytes (printf escapes) into a file at an offset.
poke() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

# Recomputes the checksum (FNV-1a of bytes 20 .. end, at offset 16), so that
# a fixture shows the damage it was made for and not a bad checksum.
fix_checksum() {
  local h=2166136261 b
  for b in $(od -An -v -tu1 -j 20 "$1"); do h=$(( ((h ^ b) * 16777619) & 0xFFFFFFFF )); done
  poke "$1" 16 "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((h & 255)) $((h >> 8 & 255)) \
                   $((h >> 16 & 255)) $((h >> 24 & 255)))"
}

cat >"$src" <<'SRC'
# Fixture messages.
1 Plain text.
2 A=%1 B=%2 C=%3.
3 "%3%2%1"
4 Beyond: %1 %2 %9.
5 Odd: %0 %% 100% %%1 %
6 ""
7 0123456789AB
8 "  quoted \"text\"\tend  "
4000000000 Largest numbers work too.
SRC
"$msgc" -o "$dir/fix/GOOD.MSG" "$src"
cd "$dir/fix"
size=$(stat -c %s GOOD.MSG)

head -c $((size - 5)) GOOD.MSG >TRUNC.MSG                   # cut short
{ cat GOOD.MSG; printf 'x'; } >LONGER.MSG                   # a byte too many
head -c 19 GOOD.MSG >SHORT.MSG                              # no whole header
: >EMPTY.MSG
cp GOOD.MSG MAGIC.MSG; poke MAGIC.MSG 0 'Y'                 # not "XMSG"
cp GOOD.MSG VERSION.MSG; poke VERSION.MSG 4 '\x02'          # unknown version
cp GOOD.MSG FLIP.MSG; poke FLIP.MSG $((size - 1)) '?'       # text changed
cp GOOD.MSG COUNT.MSG; poke COUNT.MSG 8 '\xff\xff'          # more entries than fit
# The checksum helper must reproduce the compiler's checksum.
cp GOOD.MSG RESUM.MSG; fix_checksum RESUM.MSG
cmp -s GOOD.MSG RESUM.MSG || { echo "make_fixtures.sh: checksum helper disagrees with msgc" >&2; exit 1; }
rm RESUM.MSG
# Entry damage with a correct checksum; the first entry is at 20.
cp GOOD.MSG BADOFF.MSG; poke BADOFF.MSG 24 '\x00\xff\xff\xff'; fix_checksum BADOFF.MSG
cp GOOD.MSG HDROFF.MSG; poke HDROFF.MSG 24 '\x00\x00\x00\x00'; fix_checksum HDROFF.MSG
cp GOOD.MSG BADLEN.MSG; poke BADLEN.MSG 28 '\x00\x10\x00\x00'; fix_checksum BADLEN.MSG
cp GOOD.MSG ORDER.MSG; poke ORDER.MSG 32 '\x01\x00\x00\x00'; fix_checksum ORDER.MSG

printf '1 Found in the current directory.\n' >"$src"
"$msgc" -o "$dir/cwd/HERE.MSG" "$src"

# Texts made of the digits 0-9 over and over, so a test can rebuild them.
digits() { local s=""; while [ ${#s} -lt "$1" ]; do s+=0123456789; done; printf '%s' "${s:0:$1}"; }
{
  echo ".base 5000"
  echo "1 $(digits 140)"
  echo "2 $(digits 139)"
  echo "13 $(digits 200)"
  echo "60 Code %1 $(digits 120)"
} >"$src"
"$msgc" -o "$dir/long/QMX5.MSG" "$src"

"$msgc" -o "$dir/damaged/QMX5.MSG" "$src"
poke "$dir/damaged/QMX5.MSG" $(($(stat -c %s "$dir/damaged/QMX5.MSG") - 1)) "?"
rm -f "$src"
