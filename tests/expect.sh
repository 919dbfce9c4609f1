#!/usr/bin/env bash
# expect.sh - runs a program and checks its exit status and output.
#
#   expect.sh [--status N] [--stdout TEXT] [--stderr TEXT] [--timeout S] -- PROGRAM [ARGS...]
#
# TEXT takes printf %b escapes (\n, \r, \t). Without --stdout/--stderr that
# stream is not checked. The default timeout is 30 seconds.
set -u
status=0 out= err= check_out=0 check_err=0 limit=30
while [ $# -gt 0 ]; do
  case "$1" in
    --status) status=$2; shift 2 ;;
    --stdout) out=$2; check_out=1; shift 2 ;;
    --stderr) err=$2; check_err=1; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "expect.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
timeout "$limit" "$@" >"$tmp/out" 2>"$tmp/err"
rc=$?
fail=0
if [ "$rc" != "$status" ]; then
  echo "exit status $rc, expected $status"; fail=1
fi
if [ $check_out = 1 ]; then
  printf '%b' "$out" >"$tmp/want_out"
  if ! cmp -s "$tmp/out" "$tmp/want_out"; then
    echo "standard output differs:"; diff <(od -c "$tmp/want_out") <(od -c "$tmp/out"); fail=1
  fi
fi
if [ $check_err = 1 ]; then
  printf '%b' "$err" >"$tmp/want_err"
  if ! cmp -s "$tmp/err" "$tmp/want_err"; then
    echo "standard error differs:"; diff <(od -c "$tmp/want_err") <(od -c "$tmp/err"); fail=1
  fi
fi
[ $fail = 0 ] && echo "ok: $*"
exit $fail
