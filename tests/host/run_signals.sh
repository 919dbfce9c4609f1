#!/usr/bin/env bash
# run_signals.sh PROGRAM - console signals and exceptions nobody handles:
# what reaches the program's handlers, and how the process ends.
set -u
prog=$1
failures=0
check() { if [ "$2" = "$3" ]; then echo "ok   $1"; else echo "FAIL $1: got '$2', want '$3'"; failures=$((failures + 1)); fi; }

# Starts the program in the background and waits for its READY line.
start() {
  out=$(mktemp)
  "$prog" "$@" >"$out" 2>&1 &
  pid=$!
  for _ in $(seq 200); do grep -q READY "$out" 2>/dev/null && return 0; sleep 0.05; done
  return 1
}

start serve-signals || echo "serve-signals did not start"
kill -INT $pid; sleep 0.2; kill -INT $pid; sleep 0.2; kill -QUIT $pid
timeout 10 tail --pid=$pid -f /dev/null
wait $pid; rc=$?
check "signals reach the first thread's handlers" "$rc $(tail -n1 "$out")" "0 GOT"

# (A shell starts background commands with interrupts ignored, so the kill
# signal stands for the console signals here.)
start no-focus || echo "no-focus did not start"
kill -TERM $pid
wait $pid; rc=$?
check "without the focus a console signal ends the process" "$rc" "143"

timeout 10 "$prog" unhandled-fault >/dev/null 2>&1; rc=$?
check "an unhandled fault ends the process by its signal" "$rc" "139"

res=$(timeout 10 "$prog" invalid-disposition 2>&1); rc=$?
check "continuing a non-continuable exception is refused" "$rc $res" "134 INVALID"

res=$(timeout 10 "$prog" exit-unwind 2>&1); rc=$?
check "the process end runs the exit unwind" "$rc $res" "4 exit-unwind"

rm -f "$out"
exit $((failures > 0))
