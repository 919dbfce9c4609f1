#!/usr/bin/env bash
# make_fixtures.sh DIR - damaged and renamed copies of DIR/mod_basic.so for
# test_modules.
set -eu
dir=$1
good=$dir/mod_basic.so
printf 'hello, not a module\n' >"$dir/not_elf.so"
: >"$dir/empty.so"
head -c 200 "$good" >"$dir/truncated.so"
patch_byte() {  # file offset value
  printf "$(printf '\\%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
cp "$good" "$dir/wrong_machine.so"; patch_byte "$dir/wrong_machine.so" 18 62   # x86-64
cp "$good" "$dir/executable.so"; patch_byte "$dir/executable.so" 16 2          # ET_EXEC
cp "$good" "$dir/mod_copy.DLL"
