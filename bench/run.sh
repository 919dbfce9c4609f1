#!/usr/bin/env bash
# bench/run.sh - runs xrunlib's benchmarks against the system's C library.
#
#   bench/run.sh <build-dir> [rounds]
#
# Each benchmark exists twice under <build-dir>/bench: sys/<name> (the
# system's C library) and xrun/<name> (xrunlib), built from one source by
# the `bench` target. The two run in turn, alternating which goes first,
# for a few rounds; the best figure of each is kept. The table gives time
# per operation and the ratio xrunlib / system (below 1: xrunlib is faster).
# A program that prints several results (string_ops) gives one row each.
# BENCH names the benchmarks to run (default: all).
#
# With strace installed it also counts the system calls that the timed
# loops of the lock and errno benchmarks make under xrunlib: each runs with
# N and 2N iterations and the difference of the totals is the loops' share.
# STRACE names another strace (STRACE=none skips the count).
set -uo pipefail

if [ $# -lt 1 ] || [ ! -d "$1/bench" ]; then
  echo "usage: bench/run.sh <build-dir> [rounds]   (build the 'bench' target first)" >&2
  exit 2
fi
dir=$1/bench
# The command processor that system and popen look for along PATH.
export PATH="$(cd "$1" && pwd)/bin:$PATH"
rounds=${2:-3}
if [ -n "${BENCH:-}" ]; then
  read -r -a benchmarks <<<"$BENCH"
else
  # Every benchmark the bench target built.
  benchmarks=()
  for p in "$dir"/xrun/*; do [ -x "$p" ] && benchmarks+=("$(basename "$p")"); done

fi
failed=0

declare -A best    # "<build>:<name>:<result>" -> lowest ticks per op
declare -A results # "<name>" -> its result names, in order
declare -A described # "<result>" -> what it measures, as the program says
mhz_all=()

# Runs one program; keeps the best figure of each of its results and its
# counter rate.
run_one() {
  local build=$1 name=$2 out rc
  out=$("$dir/$build/$name" 2>&1)
  rc=$?
  if [ $rc -ne 0 ]; then
    echo "  $build/$name failed (exit $rc): $out" >&2
    best[$build:$name:FAILED]=1
    failed=1
    return
  fi
  local r v m
  m=$(awk '$1 == "tsc_mhz" { print $2 }' <<<"$out")
  [ -n "$m" ] && mhz_all+=("$m")
  [ -n "${results[$name]:-}" ] ||
    results[$name]=$(awk '$1 != "tsc_mhz" && $1 != "describe" { printf "%s ", $1 }' <<<"$out")
  # "describe <result> <text>" lines name a result in the table.
  while read -r _ r d; do [ -n "$r" ] && described[$r]=$d; done < <(awk '$1 == "describe"' <<<"$out")
  while read -r r v; do
    [ "$r" = tsc_mhz ] && continue
    [ "$r" = describe ] && continue
    if [ -z "${best[$build:$name:$r]:-}" ] || awk -v a="$v" -v b="${best[$build:$name:$r]}" 'BEGIN { exit !(a < b) }'; then
      best[$build:$name:$r]=$v
    fi
  done <<<"$out"
}

for name in "${benchmarks[@]}"; do
  for b in sys xrun; do
    [ -x "$dir/$b/$name" ] || { echo "bench/run.sh: $dir/$b/$name is missing; build the 'bench' target" >&2; exit 2; }
  done
  echo "running $name ($rounds rounds)..." >&2
  for ((r = 0; r < rounds; ++r)); do
    if ((r % 2 == 0)); then run_one sys "$name"; run_one xrun "$name"
    else run_one xrun "$name"; run_one sys "$name"; fi
  done
done

# The counter rate: the median of every run's calibration.
mhz=$(printf '%s\n' "${mhz_all[@]}" | sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print 0 }')

describe() {
  if [ -n "${described[$1]:-}" ]; then echo "${described[$1]}"; return; fi
  case $1 in
    malloc_1t) echo "malloc+free, 1 thread" ;;
    malloc_4t) echo "malloc+free, 4 threads" ;;
    lock) echo "lock+unlock, uncontended" ;;
    errno_addr) echo "errno address" ;;
    qsort_int) echo "qsort, 1,000,000 ints" ;;
    qsort_str) echo "qsort, 100,000 strings" ;;
    sprintf_int) echo "sprintf, integer mix" ;;
    sprintf_str) echo "sprintf, string mix" ;;
    sprintf_g) echo "sprintf %g" ;;
    sprintf_17g) echo "sprintf %.17g" ;;
    sprintf_f) echo "sprintf %f" ;;
    sprintf_e) echo "sprintf %e" ;;
    printf_file) echo "fprintf of a line to a file" ;;
    fputc | putc) echo "$1 per byte, 64 MiB" ;;
    fgetc | getc) echo "$1 per byte, 64 MiB" ;;
    fputs_line | fgets_line) echo "${1%_line} per 40-byte line" ;;
    fwrite_64K | fread_64K) echo "${1%_64K} per 64 KiB block" ;;
    *_8 | *_16 | *_64 | *_256 | *_4K | *_1M) echo "${1%_*}, ${1##*_} bytes" ;;
  esac
}

echo
echo "Time per operation (best of $rounds rounds; counter $mhz MHz; ns = ticks / MHz * 1000)"
printf '%-12s %-26s %12s %12s %14s %14s %9s\n' benchmark operation "sys ticks" "xrun ticks" "sys ns/op" "xrun ns/op" "xrun/sys"
for name in "${benchmarks[@]}"; do
  read -r -a rs <<<"${results[$name]:-$name}"
  for r in "${rs[@]}"; do
    # A program with one result is shown by its own name.
    label=$r
    [ "${#rs[@]}" = 1 ] && label=$name
    s=${best[sys:$name:$r]:-FAILED} x=${best[xrun:$name:$r]:-FAILED}
    [ -n "${best[sys:$name:FAILED]:-}" ] && s=FAILED
    [ -n "${best[xrun:$name:FAILED]:-}" ] && x=FAILED
    if [ "$s" = FAILED ] || [ "$x" = FAILED ]; then
      printf '%-12s %-26s %12s %12s %14s %14s %9s\n' "$label" "$(describe "$label")" "$s" "$x" - - -
      continue
    fi
    awk -v n="$label" -v d="$(describe "$label")" -v s="$s" -v x="$x" -v m="$mhz" 'BEGIN {
      printf "%-12s %-26s %12.2f %12.2f %14.2f %14.2f %8.2fx\n", n, d, s, x,
             (m > 0 ? s * 1000 / m : 0), (m > 0 ? x * 1000 / m : 0), (s > 0 ? x / s : 0) }'
  done
done
echo "(malloc_4t: wall time over the ops of one thread; the target for malloc_1t is 1.50x or less;"
echo " string_ops: at 4K and 1M the targets are 1.20x or less; qsort: 1.00x or less;"
echo " sprintf_int, sprintf_str, printf_file: 1.00x or less; floating point: 1.50x or less;"
echo " stdio_ops: 1.20x or less, getc and putc 1.00x or less;"
echo " time_ops: gmtime, localtime, mktime and strftime 1.20x or less)"

# System calls of the timed loops.
echo
strace=${STRACE:-strace}
if ! command -v "$strace" >/dev/null 2>&1; then
  echo "System calls: $strace not found; not counted."
else
  n=1000000
  count_calls() {  # build name iterations -> total system calls, or nothing
    local log
    log=$(mktemp)
    if "$strace" -f -c -o "$log" "$dir/$1/$2" "$3" 1 >/dev/null 2>&1; then
      # A 32-bit program under a 64-bit strace has one table per mode.
      awk '$NF == "total" { s += $4 } END { print s + 0 }' "$log"
    fi
    rm -f "$log"
  }
  echo "System calls made by the timed loop (strace -f -c; runs of $n and $((2 * n)) iterations)"
  printf '%-12s %-8s %10s %10s %12s\n' benchmark build "calls($n)" "calls($((2 * n)))" "loop calls"
  for name in lock errno_addr; do
    [[ " ${benchmarks[*]} " == *" $name "* ]] || continue
    for b in xrun sys; do
      c1=$(count_calls "$b" "$name" "$n")
      c2=$(count_calls "$b" "$name" "$((2 * n))")
      if [ -z "$c1" ] || [ -z "$c2" ]; then
        printf '%-12s %-8s %s\n' "$name" "$b" "strace failed (is ptrace allowed here?)"
        continue
      fi
      printf '%-12s %-8s %10s %10s %12s\n' "$name" "$b" "$c1" "$c2" "$((c2 - c1))"
    done
  done
  echo "(loop calls = calls(2N) - calls(N): the system calls of N loop iterations; the target for xrun is 0)"
fi

exit $failed
