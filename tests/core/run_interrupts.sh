#!/usr/bin/env bash
# run_interrupts.sh PROGRAM - console interrupts against the library:
# deferred while a library call holds a lock, and the default action.
set -u
prog=$1
failures=0
check() { if [ "$2" = "$3" ]; then echo "ok   $1"; else echo "FAIL $1: got '$2', want '$3'"; failures=$((failures + 1)); fi; }
run_with_interrupt() {
  out=$(mktemp)
  "$prog" "$1" >"$out" 2>&1 &
  pid=$!
  for _ in $(seq 200); do grep -q READY "$out" 2>/dev/null && break; sleep 0.05; done
  sleep 0.1
  kill -INT $pid
  wait $pid
  rc=$?
  res=$(grep -v READY "$out" | tr -d '\n')
  rm -f "$out"
}
run_with_interrupt interrupt-in-library
check "an interrupt in a library call waits for its return" "$rc $res" "0 handler-after-call result-intact"
run_with_interrupt interruptible
check "an interrupt abandons a blocking call inside a library call" "$rc $res" "0 handler abandoned"
out=$(mktemp)
"$prog" interrupt-longjmp >"$out" 2>&1 &
pid=$!
for _ in $(seq 200); do grep -q READY "$out" && break; sleep 0.05; done
kill -INT $pid
for _ in $(seq 200); do grep -q AGAIN "$out" && break; sleep 0.05; done
kill -INT $pid
timeout 10 tail --pid=$pid -f /dev/null
kill -9 $pid 2>/dev/null
wait $pid; rc=$?
check "a handler left by longjmp lets the next interrupt in" "$rc $(tail -n1 "$out")" "0 two"
rm -f "$out"

run_with_interrupt interrupt-default
check "an interrupt without a handler ends the process at once" "$rc $res" "130 "
exit $((failures > 0))
